#include "pages/FrameNinePercent.h"

#include "pages/Formats.h"
#include "pages/IncomeRules.h"
#include "pages/Input9SourseIncome.h"

namespace velmar {

TfrNinePercent::TfrNinePercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TOneIncomePage<mTThirtyPercent>(
          parent, declarationRef, services, "TfrNinePercent",
          [this]() -> RecordList<mTThirtyPercent>& { return Declaration().Sources9; },
          {{QStringLiteral("Сумма дохода"), [](const mTThirtyPercent& r) { return AmountToText(r.TotalIncome); }},
         {QStringLiteral("Удержанный налог"), [](const mTThirtyPercent& r) { return AmountToText(r.TaxWithheld); }}}) {}

std::optional<mTThirtyPercent> TfrNinePercent::RunDialog(const mTThirtyPercent* record) {
    TfmInput9SourseIncome dialog(this, CheckAsk());
    return RunSourceDialog(dialog, record);
}

} // namespace velmar
