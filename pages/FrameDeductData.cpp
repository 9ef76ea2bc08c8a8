#include "pages/FrameDeductData.h"

#include "pages/FrameDeductProperty.h"
#include "pages/FrameDeductSocial.h"

namespace velmar {

TfrFrameDeductData::TfrFrameDeductData(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TContainerFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrFrameDeductData"));
    TInnerPage standard;
    standard.caption = QStringLiteral("Стандартные и социальные");
    standard.hint = QStringLiteral("Стандартные вычеты, вычеты на обучение, лечение, благотворительность, "
                                   "пенсионные и страховые взносы");
    standard.factory = [&declarationRef, &services](QWidget* container) -> TThinkingFrame* {
        return new TfrDeductSocial(container, declarationRef, services);
    };
    AddInnerPage(std::move(standard));
    TInnerPage property;
    property.caption = QStringLiteral("Имущественные и по ценным бумагам");
    property.hint = QStringLiteral("Вычет на приобретение жилья и проценты по ипотеке; убытки прошлых лет по ценным "
                                   "бумагам и ФИСС");
    property.factory = [&declarationRef, &services](QWidget* container) -> TThinkingFrame* {
        return new TfrDeductProperty(container, declarationRef, services);
    };
    AddInnerPage(std::move(property));
    ShowFirstInnerPage();
}

} // namespace velmar
