#include "pages/FrameThirtyPercent.h"

#include "pages/Formats.h"
#include "pages/IncomeRules.h"
#include "pages/Input30SourseIncome.h"

namespace velmar {

TfrThirtyPercent::TfrThirtyPercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TOneIncomePage<mTThirtyPercent>(
          parent, declarationRef, services, "TfrThirtyPercent",
          [this]() -> RecordList<mTThirtyPercent>& { return Declaration().DividendSources; },
          {{QStringLiteral("Сумма дивидендов"), [](const mTThirtyPercent& r) { return AmountToText(r.TotalIncome); }},
         {QStringLiteral("Удержанный налог"), [](const mTThirtyPercent& r) { return AmountToText(r.TaxWithheld); }}}) {}

std::optional<mTThirtyPercent> TfrThirtyPercent::RunDialog(const mTThirtyPercent* record) {
    TfmInput30SourseIncome dialog(this, CheckAsk(), Declaration().ReturnKind);
    return RunSourceDialog(dialog, record);
}

} // namespace velmar
