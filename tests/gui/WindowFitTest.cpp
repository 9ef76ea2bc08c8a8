// Every page and inner page of a return holding every kind of record, at a
// small laptop's window (1024 x 700) and at 1366 x 768: nothing scrolls
// sideways, and no caption runs past the visible edge of the page (the
// deductions page cut "Менялся в тече…" and "Обучение детей (сумма на
// каждого ре…" at the window's default size).
#include "WindowTestSupport.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "pages/ContainerFrame.h"
#include "pages/PageHost.h"
#include "tests/support/FullReturn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmar;

namespace {

// The viewport a widget is seen through: that of its nearest scroll area, or
// the window itself.
QWidget* viewportOf(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            return area->viewport();
    return widget->window();
}

bool insideAnItemView(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

// What is wrong with the page on screen: a sideways scroll bar, or a caption
// whose right end lies beyond what its viewport shows.
QStringList problemsOf(QWidget& window) {
    QStringList problems;
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        if (qobject_cast<QAbstractItemView*>(area) || !area->isVisibleTo(&window))
            continue;
        if (area->horizontalScrollBar()->isVisibleTo(&window) && area->horizontalScrollBar()->maximum() > 0)
            problems << QStringLiteral("scrolls sideways: %1").arg(area->objectName());
    }
    const auto check = [&](QWidget* widget, const QString& text) {
        if (text.isEmpty() || !widget->isVisibleTo(&window) || insideAnItemView(widget))
            return;
        QWidget* viewport = viewportOf(widget);
        const int right = widget->mapTo(viewport, QPoint(widget->width(), 0)).x();
        if (right > viewport->width() + 1)
            problems << QStringLiteral("cut at %1 of %2: %3").arg(right).arg(viewport->width()).arg(text);
        const bool fixedWidth = widget->minimumWidth() == widget->maximumWidth();
        if (!fixedWidth && widget->width() < widget->minimumSizeHint().width())
            problems << QStringLiteral("squeezed: %1").arg(text);
    };
    for (QLabel* label : window.findChildren<QLabel*>())
        check(label, label->text());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(button, button->text());
    return problems;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
    QTemporaryDir files_;

private slots:
    void initTestCase() { test::PrepareWindowTests(); }

    void everyPageFits_data() {
        QTest::addColumn<int>("returnKind");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
            const QByteArray tag = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(("resident " + tag).constData()) << int(kReturnResident) << size;
            QTest::newRow(("non-resident " + tag).constData()) << int(kReturnNonResident) << size;
        }
    }
    void everyPageFits() {
        QFETCH(int, returnKind);
        QFETCH(QSize, size);
        std::unique_ptr<mTDeclaration> full = DeclarationFromJsonText(test::kFullReturn);
        full->ReturnKind = static_cast<uint8_t>(returnKind);
        const QString path = files_.filePath(QStringLiteral("full-%1.vx5").arg(returnKind));
        full->SaveToFile(QFile::encodeName(path).toStdString());

        test::TestWindow window({path});
        TFormMain& w = *window;
        w.show();
        w.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QStringList problems;
        int shown = 0;
        const auto look = [&](const QString& where) {
            QCoreApplication::processEvents();
            ++shown;
            for (const QString& problem : problemsOf(w))
                problems << where + QStringLiteral(": ") + problem;
        };
        for (TPageId id : {TPageId::InitialData, TPageId::PersonData, TPageId::RussianIncome, TPageId::ForeignIncome,
                           TPageId::BusinessIncome, TPageId::InvestTov, TPageId::Deduction}) {
            QAbstractButton* button = w.PageButton(id);
            if (!button->isEnabled())
                continue;
            button->click();
            QVERIFY2(w.CurrentPageId() == id, qPrintable(button->text()));
            if (auto* container = qobject_cast<TContainerFrame*>(w.CurrentPage())) {
                for (int inner = 0; inner < container->InnerPageCount(); ++inner) {
                    if (!container->InnerPageShown(inner))
                        continue;
                    if (container->InnerHost().CurrentId() != inner)
                        QVERIFY(container->InnerHost().ButtonClicked(inner));
                    look(button->text() + QStringLiteral(" / %1").arg(inner));
                }
            } else {
                look(button->text());
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // The conditions page, the taxpayer's two pages, the income pages, the deductions.
        QVERIFY2(shown >= 6, qPrintable(QString::number(shown)));
    }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
