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
    auto ask = [this](const TCheckRequest& r) { return Services().AskCheck(r); };
    TfmInput9SourseIncome dialog(this, ask);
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
