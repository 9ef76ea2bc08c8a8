#include "pages/FrameThirtyFivePercent.h"

#include "pages/Formats.h"
#include "pages/IncomeRules.h"
#include "pages/Input35SourseIncome.h"

namespace velmar {

TfrThirtyFivePercent::TfrThirtyFivePercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TOneIncomePage<mTThirtyFivePercent>(
          parent, declarationRef, services, "TfrThirtyFivePercent",
          [this]() -> RecordList<mTThirtyFivePercent>& { return Declaration().Sources35; },
          {{QStringLiteral("Код дохода"), [](const mTThirtyFivePercent& r) { return ItemCodeText(r.IncomeCode); }},
         {QStringLiteral("Сумма дохода"), [](const mTThirtyFivePercent& r) { return AmountToText(r.TotalIncome); }},
         {QStringLiteral("Код вычета"), [](const mTThirtyFivePercent& r) { return ItemCodeText(r.DeductionCode); }},
         {QStringLiteral("Сумма вычета"), [](const mTThirtyFivePercent& r) { return AmountToText(r.DeductionAmount); }},
         {QStringLiteral("Сумма удержанного налога"),
          [](const mTThirtyFivePercent& r) { return AmountToText(r.TaxWithheld); }}}) {}

std::optional<mTThirtyFivePercent> TfrThirtyFivePercent::RunDialog(const mTThirtyFivePercent* record) {
    TfmInput35SourseIncome dialog(this, CheckAsk());
    return RunSourceDialog(dialog, record);
}

} // namespace velmar
