#include "pages/FramePersonData.h"

#include "pages/FramePersonAddress.h"
#include "pages/FramePersonName.h"
#include "pages/PersonDataRules.h"

#include <QPushButton>

namespace velmar {

TfrPersonData::TfrPersonData(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TContainerFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrPersonData"));
    TInnerPage name;
    name.caption = QStringLiteral("Персональные данные");
    name.hint = QStringLiteral("Сведения о ФИО и документе, удостоверяющем личность");
    name.factory = [this](QWidget* container) -> TThinkingFrame* {
        return new TfrPersonNaim(container, DeclarationRef(), Services());
    };
    AddInnerPage(std::move(name));
    TInnerPage address;
    address.caption = QStringLiteral("Адрес");
    address.hint = QStringLiteral("Сведения о месте жительства");
    address.factory = [this](QWidget* container) -> TThinkingFrame* {
        return new TfrPersonAddress(container, DeclarationRef(), Services());
    };
    // The estimated-income return has no address page.
    address.shownFor = addressPhoneShown;
    AddInnerPage(std::move(address));
    // The buttons by their names, in the order they were added.
    const char* const names[] = {"fbPersonNaim", "fbPersonAddress"};
    int next = 0;
    for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->property("velmarInnerPageButton").toBool() && next < 2)
            button->setObjectName(QLatin1String(names[next++]));
    ShowFirstInnerPage();
}

} // namespace velmar
