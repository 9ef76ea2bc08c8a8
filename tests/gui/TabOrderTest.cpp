// Tab walks each page in reading order: down the page, left to right along a row.
#include "WindowTestSupport.h"
#include "pages/PageRegistry.h"

#include <QRadioButton>
#include <QtTest>

using namespace velmar;

class TabOrderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::PrepareWindowTests(); }

    void tabFollowsThePage() {
        test::TestWindow window;
        TFormMain& w = *window;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Representatives too, so that every field of the page is in play.
        w.findChild<QRadioButton*>(QStringLiteral("rbGiveTrustFase"))->click();
        // The pages that are forms read top to bottom; the list pages put their
        // list first and the selected record's fields after it.
        for (TPageId id : {TPageId::InitialData, TPageId::PersonData}) {
            w.Pages().ShowPage(static_cast<int>(id));
            QWidget* page = w.CurrentPage();
            QVERIFY(page);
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
            for (int i = 1; i < order.size(); ++i) {
                const QPoint a = order[i - 1]->mapTo(page, QPoint(0, 0));
                const QPoint b = order[i]->mapTo(page, QPoint(0, 0));
                const bool sameRow = qAbs(a.y() - b.y()) <= 8;
                QVERIFY2(sameRow ? b.x() > a.x() : b.y() > a.y(),
                         qPrintable(QStringLiteral("%1 (%2,%3) then %4 (%5,%6)")
                                        .arg(order[i - 1]->objectName()).arg(a.x()).arg(a.y())
                                        .arg(order[i]->objectName()).arg(b.x()).arg(b.y())));
            }
        }
    }
};

QTEST_MAIN(TabOrderTest)
#include "TabOrderTest.moc"
