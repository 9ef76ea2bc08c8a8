// How the program fits the desktop: Qt's texts in Russian, a focus mark that
// can be seen on every kind of control, one version number.
#include "app/About.h"
#include "app/Desktop.h"
#include "platform/Version.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmar;

namespace {

// Pixels of the focus mark's colour in a control drawn by the style.
int markPixels(const std::function<void(QStyle&, QPainter&, QStyle::State)>& draw, QStyle::State state) {
    std::unique_ptr<QStyle> style(MakeVelmarStyle());
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        draw(*style, painter, state);
    }
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == kFocusMarkRgb)
                ++count;
    return count;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void qtTextsInRussian() {
        QVERIFY2(LoadQtTranslations(), "qt6-translations-l10n is not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
    }

    void focusMarkOnEveryKindOfControl_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("push button") << 0;
        QTest::newRow("edit") << 1;
        QTest::newRow("tool button") << 2;
        QTest::newRow("check box, radio button, list item") << 3;
        QTest::newRow("drop-down list") << 4;
    }

    void focusMarkOnEveryKindOfControl() {
        QFETCH(int, kind);
        const auto draw = [kind](QStyle& style, QPainter& painter, QStyle::State state) {
            const QRect rect(10, 5, 100, 30);
            switch (kind) {
            case 0: {
                QStyleOptionButton o;
                o.rect = rect;
                o.state = state;
                o.text = QStringLiteral("Да");
                style.drawControl(QStyle::CE_PushButton, &o, &painter);
                break;
            }
            case 1: {
                QStyleOptionFrame o;
                o.rect = rect;
                o.state = state;
                o.lineWidth = 1;
                style.drawPrimitive(QStyle::PE_PanelLineEdit, &o, &painter);
                break;
            }
            case 2: {
                QStyleOptionToolButton o;
                o.rect = rect;
                o.state = state | QStyle::State_AutoRaise;
                o.text = QStringLiteral("Создать");
                o.subControls = QStyle::SC_ToolButton;
                style.drawComplexControl(QStyle::CC_ToolButton, &o, &painter);
                break;
            }
            case 3: {
                QStyleOptionFocusRect o;
                o.rect = rect;
                o.state = state;
                if (state & QStyle::State_HasFocus)
                    style.drawPrimitive(QStyle::PE_FrameFocusRect, &o, &painter);
                break;
            }
            case 4: {
                QStyleOptionComboBox o;
                o.rect = rect;
                o.state = state;
                o.subControls = QStyle::SC_All;
                style.drawComplexControl(QStyle::CC_ComboBox, &o, &painter);
                break;
            }
            }
        };
        const QStyle::State enabled = QStyle::State_Enabled;
        QVERIFY(markPixels(draw, enabled | QStyle::State_HasFocus) > 100);
        QCOMPARE(markPixels(draw, enabled), 0);
    }

    void aboutShowsTheProjectVersion() {
        QCOMPARE(QLatin1String(kProgramVersion), QLatin1String(VELMAR_PROJECT_VERSION));
        TfmAbout about;
        bool shown = false;
        for (QLabel* label : about.findChildren<QLabel*>())
            shown = shown || label->text().contains(QStringLiteral("версия ") + QLatin1String(kProgramVersion));
        QVERIFY(shown);
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
