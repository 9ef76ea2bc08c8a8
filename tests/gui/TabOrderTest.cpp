// Tab walks each page in reading order: down the page, left to right along a
// row, a column beside another after it.
#include "WindowTestSupport.h"
#include "model/Json.h"
#include "pages/ContainerFrame.h"
#include "pages/PageHost.h"
#include "pages/PageRegistry.h"
#include "pages/ThinkingFrame.h"
#include "tests/support/FullReturn.h"

#include <QFile>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmar;

namespace {

// Where a control stands on its page; inside a scrolled part, where it stands
// in that part's content, however far it is scrolled just now (Tab scrolls it).
QPoint placeOnPage(QWidget* control, QWidget* page) {
    for (QWidget* up = control; up && up != page; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(control))
            return control->mapTo(area->widget(), QPoint(0, 0)) + area->viewport()->mapTo(page, QPoint(0, 0));
    return control->mapTo(page, QPoint(0, 0));
}

} // namespace

class TabOrderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::PrepareWindowTests(); }

    void tabFollowsThePage() {
        // A return with records, so that the list pages show their fields.
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("full.vx5"));
        DeclarationFromJsonText(test::kFullReturn)->SaveToFile(QFile::encodeName(path).toStdString());
        test::TestWindow window({path});
        TFormMain& w = *window;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Representatives too, so that every field of the page is in play.
        w.findChild<QRadioButton*>(QStringLiteral("rbGiveTrustFase"))->click();
        // The pages that are forms read top to bottom; the list pages put their
        // list first and the selected record's fields after it.
        // Each page, and the inner page of a container named beside it.
        const std::pair<TPageId, int> pages[] = {
            {TPageId::InitialData, -1},   {TPageId::PersonData, 0},     {TPageId::PersonData, 1},
            {TPageId::RussianIncome, 0},  {TPageId::ForeignIncome, -1}, {TPageId::BusinessIncome, -1},
            {TPageId::InvestTov, -1},     {TPageId::Deduction, 0},      {TPageId::Deduction, 1},
        };
        for (const auto& [id, inner] : pages) {
            TThinkingFrame* page = w.Pages().ShowPage(static_cast<int>(id));
            QVERIFY(page);
            if (auto* container = qobject_cast<TContainerFrame*>(page); container && inner >= 0) {
                if (container->InnerHost().CurrentId() != inner)
                    QVERIFY(container->InnerHost().ButtonClicked(inner));
                container->InnerPage()->SelectFirstRecord();
            }
            page->SelectFirstRecord();
            // From the page's button into the page, then on until Tab leaves it.
            w.PageButton(TPageId::Deduction)->setFocus(Qt::TabFocusReason);
            QList<QWidget*> order;
            for (int presses = 0; presses < 200; ++presses) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                if (!focus || (!order.isEmpty() && !page->isAncestorOf(focus)))
                    break;
                if (!page->isAncestorOf(focus))
                    continue;
                if (order.contains(focus))
                    break;
                order << focus;
            }
            QVERIFY2(order.size() >= 5, "Tab never reaches the page's controls");
            // The month table of entrepreneurs' income is read month by
            // month, January to December, down each of its two halves.
            const QWidget* months = page->findChild<QWidget*>(QStringLiteral("gdMonthly"));
            for (int i = 1; i < order.size(); ++i) {
                if (months && months->isAncestorOf(order[i - 1]) && months->isAncestorOf(order[i]))
                    continue;
                const QPoint a = placeOnPage(order[i - 1], page);
                const QPoint b = placeOnPage(order[i], page);
                const bool sameRow = qAbs(a.y() - b.y()) <= 8;
                // Along a row to the right; down the page; or up into a column
                // that stands wholly to the right (a list beside the fields).
                const bool newColumn = b.x() >= a.x() + order[i - 1]->width();
                QVERIFY2(sameRow ? b.x() > a.x() : b.y() > a.y() || newColumn,
                         qPrintable(QStringLiteral("%1 (%2,%3) then %4 (%5,%6)")
                                        .arg(order[i - 1]->objectName()).arg(a.x()).arg(a.y())
                                        .arg(order[i]->objectName()).arg(b.x()).arg(b.y())));
            }
        }
    }
};

QTEST_MAIN(TabOrderTest)
#include "TabOrderTest.moc"
