#include "pages/Input30SourseIncome.h"

#include "pages/KeptBinding.h"
#include "pages/MaskedEdit.h"

namespace velmar {

namespace {
constexpr int32_t kDividendCode = 1010;
}

TfmInput30SourseIncome::TfmInput30SourseIncome(QWidget* parent, TCheckAsk ask, uint8_t returnKind)
    : TfmOneIncomeSource(parent, std::move(ask), QStringLiteral("Доход"), QStringLiteral("Доходы в виде дивидендов"),
                         true, 10),
      returnKind_(returnKind) {
    setObjectName(QStringLiteral("TfmInput30SourseIncome"));
    meDividends_ = AddAmount("meDividends", QStringLiteral("Сумма дивидендов"), false, kFieldIncome);
    meTaxable_ = AddAmount("meTaxable", QStringLiteral("Облагаемая сумма дивидендов"), false, kFieldTaxable);
    meTaxIsch_ = AddAmount("meTaxIsch", QStringLiteral("Налог, исчисленный:"), true, kFieldTaxComputed);
    meHoldSum_ = AddAmount("meHoldSum", QStringLiteral("Налог, удержанный"), true, kFieldTaxWithheld);
    binding_.Text(meSourseName(), &mTThirtyPercent::SourceName);
    binding_.Text(meINN(), &mTThirtyPercent::SourceINN);
    binding_.Text(meKPP(), &mTThirtyPercent::SourceKPP);
    binding_.Text(meOKATO(), &mTThirtyPercent::SourceOKTMO);
    BindKept<mTThirtyPercent, Currency>(binding_, meDividends_, &mTThirtyPercent::TotalIncome);
    BindKept<mTThirtyPercent, Currency>(binding_, meTaxable_, &mTThirtyPercent::TaxableIncome);
    BindKept<mTThirtyPercent, Currency>(binding_, meTaxIsch_, &mTThirtyPercent::TaxComputed);
    BindKept<mTThirtyPercent, Currency>(binding_, meHoldSum_, &mTThirtyPercent::TaxWithheld);
}

void TfmInput30SourseIncome::SetRecord(const mTThirtyPercent& record) {
    original_ = record;
    binding_.LoadFrom(original_);
}

mTThirtyPercent TfmInput30SourseIncome::Record() const {
    mTThirtyPercent record = original_;
    binding_.SaveTo(record);
    record.IncomeCode = kDividendCode;
    return record;
}

std::vector<TFieldProblem> TfmInput30SourseIncome::AmountProblems() const {
    return DividendProblems(returnKind_, {AmountOf(meDividends_), AmountOf(meTaxable_), AmountOf(meTaxIsch_),
                                          AmountOf(meHoldSum_)});
}

} // namespace velmar
