#include "pages/FrameRussianIncome.h"

#include "model/DeclClasses.h"
#include "pages/FrameNinePercent.h"
#include "pages/FrameThirteenPercent.h"
#include "pages/FrameThirtyFivePercent.h"
#include "pages/FrameThirtyPercent.h"

#include <QPushButton>

namespace velmar {

TRussianIncomeButton RussianIncomeButton(int innerPage, uint8_t returnKind) {
    const bool nonResident = returnKind == kReturnNonResident;
    switch (innerPage) {
    case kInnerThirteen:
        if (nonResident)
            return {QStringLiteral("30%"), QStringLiteral("Доходы нерезидента"), true};
        return {QStringLiteral("13%"),
                QStringLiteral("Доходы, облагаемые по ставке 13% (КРОМЕ ДИВИДЕНДОВ), полученные от налоговых агентов "
                               "или иных источников выплаты, в т.ч. от физических лиц"),
                true};
    case kInnerDividends:
        // A non-resident's dividends are taxed at 15%; the button says so.
        if (nonResident)
            return {QStringLiteral("15%"), QStringLiteral("Дивиденды"), true};
        return {QStringLiteral("Дивиденды"), QStringLiteral("Дивиденды"), true};
    case kInnerThirtyFive:
        return {QStringLiteral("35%"), QStringLiteral("Доходы, облагаемые по ставке 35%"), !nonResident};
    case kInnerThirteenNR:
        return {QStringLiteral("13% (нерезиденты)"),
                QStringLiteral("Доходы нерезидентов, высококвалифицированных специалистов"), nonResident};
    case kInnerNine:
        return {QStringLiteral("9%"), QStringLiteral("Доходы, облагаемые по ставке 9% (НЕ дивиденды)"), !nonResident};
    default: return {};
    }
}

std::vector<int> RussianIncomeButtonOrder(uint8_t returnKind) {
    if (returnKind == kReturnNonResident)
        return {kInnerThirteen, kInnerDividends, kInnerThirteenNR, kInnerThirtyFive, kInnerNine};
    return {kInnerThirteen, kInnerNine, kInnerThirtyFive, kInnerDividends, kInnerThirteenNR};
}

TfrRussianIncome::TfrRussianIncome(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TContainerFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrRussianIncome"));
    const uint8_t kind = Declaration().ReturnKind;
    auto add = [&](int index, TPageHost::Factory factory) {
        const TRussianIncomeButton button = RussianIncomeButton(index, kind);
        TInnerPage page;
        page.caption = button.caption;
        page.hint = button.hint;
        page.factory = std::move(factory);
        page.listPage = true;
        page.shownFor = [index](uint8_t returnKind) { return RussianIncomeButton(index, returnKind).shown; };
        AddInnerPage(std::move(page));
    };
    DeclarationSlot& slot = declarationRef;
    TPageServices& svc = services;
    add(kInnerThirteen, [&slot, &svc](QWidget* c) { return new TfrThirteenPercent(c, slot, svc); });
    add(kInnerDividends, [&slot, &svc](QWidget* c) { return new TfrThirtyPercent(c, slot, svc); });
    add(kInnerThirtyFive, [&slot, &svc](QWidget* c) { return new TfrThirtyFivePercent(c, slot, svc); });
    add(kInnerThirteenNR, [&slot, &svc](QWidget* c) { return new TTfrThirteenPercentNR(c, slot, svc); });
    add(kInnerNine, [&slot, &svc](QWidget* c) { return new TfrNinePercent(c, slot, svc); });
    SetInnerButtonOrder(RussianIncomeButtonOrder(kind));
    // The certificates fill every page of the row, so their import sits beside it.
    auto* import = new QPushButton(QStringLiteral("Импорт справки 2-НДФЛ..."), this);
    import->setObjectName(QStringLiteral("bnImportNdfl2"));
    import->setToolTip(QStringLiteral("Перенести в декларацию справки 2-НДФЛ налоговых агентов из их XML-файлов"));
    connect(import, &QPushButton::clicked, this, [&svc] { svc.ImportCertificates(); });
    AddRowButton(import);
    ShowFirstInnerPage();
}

} // namespace velmar
