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
    auto ask = [this](const TCheckRequest& r) { return Services().AskCheck(r); };
    TfmInput30SourseIncome dialog(this, ask, Declaration().ReturnKind);
    if (record)
        dialog.SetRecord(*record);
    if (ExecQuietly(dialog) != QDialog::Accepted)
        return std::nullopt;
    mTThirtyPercent result = dialog.Record();
    if (QString::fromStdString(result.SourceName).trimmed().isEmpty())
        return std::nullopt;
    return result;
}

} // namespace velmar
