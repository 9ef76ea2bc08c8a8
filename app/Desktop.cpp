#include "app/Desktop.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

namespace velmar {
namespace {

class TFocusStyle : public QProxyStyle {
public:
    TFocusStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            mark(option->rect, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Edits: Fusion's thin blue line is easy to miss.
        if (element == PE_PanelLineEdit && hasFocus(option))
            mark(option->rect, painter);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && hasFocus(option))
            mark(option->rect, painter);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if ((control == CC_ToolButton || control == CC_ComboBox || control == CC_SpinBox) && hasFocus(option))
            mark(option->rect, painter);
    }

private:
    static bool hasFocus(const QStyleOption* option) {
        return (option->state & State_HasFocus) && (option->state & State_Enabled);
    }

    static void mark(const QRect& rect, QPainter* painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        QPen pen{QColor(QRgb(kFocusMarkRgb))};
        pen.setWidth(2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 3, 3);
        painter->restore();
    }
};

} // namespace

bool LoadQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QStyle* MakeVelmarStyle() { return new TFocusStyle; }

} // namespace velmar
