#include "pages/Input9SourseIncome.h"

#include "pages/KeptBinding.h"
#include "pages/MaskedEdit.h"

namespace velmar {

namespace {
constexpr int32_t kInterestCode = 1011;
}

TfmInput9SourseIncome::TfmInput9SourseIncome(QWidget* parent, TCheckAsk ask)
    : TfmOneIncomeSource(parent, std::move(ask), QStringLiteral("Доход, облагаемый по ставке 9%"),
                         QStringLiteral("Доходы, облагаемые по ставке 9%"), true, 10) {
    setObjectName(QStringLiteral("TfmInput9SourseIncome"));
    meIncomeSum_ = AddAmount("meIncomeSum", QStringLiteral("Сумма дохода"), false, kFieldIncome);
    meHoldSum_ = AddAmount("meHoldSum", QStringLiteral("Удержанный налог"), true, kFieldTaxWithheld);
    binding_.Text(meSourseName(), &mTThirtyPercent::SourceName);
    binding_.Text(meINN(), &mTThirtyPercent::SourceINN);
    binding_.Text(meKPP(), &mTThirtyPercent::SourceKPP);
    binding_.Text(meOKATO(), &mTThirtyPercent::SourceOKTMO);
    BindKept<mTThirtyPercent, Currency>(binding_, meIncomeSum_, &mTThirtyPercent::TotalIncome);
    BindKept<mTThirtyPercent, Currency>(binding_, meHoldSum_, &mTThirtyPercent::TaxWithheld);
}

void TfmInput9SourseIncome::SetRecord(const mTThirtyPercent& record) {
    original_ = record;
    binding_.LoadFrom(original_);
}

mTThirtyPercent TfmInput9SourseIncome::Record() const {
    mTThirtyPercent record = original_;
    binding_.SaveTo(record);
    record.IncomeCode = kInterestCode;
    record.TaxableIncome = record.TotalIncome;
    record.TaxComputed = NinePercentTax(record.TotalIncome);
    return record;
}

std::vector<TFieldProblem> TfmInput9SourseIncome::AmountProblems() const {
    return NinePercentProblems(AmountOf(meIncomeSum_), AmountOf(meHoldSum_));
}

} // namespace velmar
