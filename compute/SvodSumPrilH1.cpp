#include "compute/SvodSumPrilH1.h"

#include "compute/Rounding.h"

namespace velmar {

namespace {

// Fixed deductions on sales of property held less than the minimum period,
// Tax Code art. 220 p.2 sub.1 (2015 wording): one limit for all housing and
// land sold in the year, shares in them included, and one for other property.
constexpr Currency kHousingSaleLimit2015 = Currency::fromRoubles(1'000'000);
constexpr Currency kOtherPropertySaleLimit2015 = Currency::fromRoubles(250'000);

// Deduction codes.
constexpr int32_t kDeductionHousing = 901;
constexpr int32_t kDeductionOtherReal = 902;
constexpr int32_t kDeductionExpenses = 903;  // documented purchase expenses instead of the fixed deduction
constexpr int32_t kDeductionHousingShare = 904;
constexpr int32_t kDeductionOtherProperty = 906;
constexpr int32_t kDeductionRedemption = 908;  // art. 220 p.2 sub.2.2: redemption for public needs

// Income codes.
constexpr int32_t kIncomeHousing = 1510;
constexpr int32_t kIncomeHousingShare = 1511;
constexpr int32_t kIncomeOtherReal = 1512;
constexpr int32_t kIncomeOtherProperty = 1520;
constexpr int32_t kIncomeRedemption = 4900;

// What is left of a yearly limit; each sale takes from it what it deducts.
class Limit {
public:
    explicit Limit(Currency amount) : left_(amount) {}
    // Adds min(deducted, left) to the deduction and lowers the limit by as much.
    void take(Currency deducted, Currency& deduction) {
        const Currency part = minOf(max0(deducted), left_);
        deduction += part;
        left_ -= part;
    }

private:
    Currency left_;
};

// The deduction on one sold object never exceeds that object's income (art.
// 220 p.2 sub.1); the amount claimed is clipped first, and the yearly limit
// is charged with what is actually deducted. A whole flat's fixed deduction
// is its sale price within the limit.
Currency deductibleOnObject(Currency income, Currency claimed) { return max0(minOf(income, claimed)); }

// The two yearly limits of the fixed deductions.
struct Limits {
    Limit housing{kHousingSaleLimit2015};
    Limit other{kOtherPropertySaleLimit2015};
};

// One sold object, whatever page it was typed on: its income and deduction
// go into the sheet, the fixed deductions through the yearly limits.
void addSale(kTSvodSumPrilH1& h, int32_t incomeCode, int32_t deductionCode, Currency income, Currency claimed,
             Limits& limits) {
    const Currency deductible = deductibleOnObject(income, claimed);
    if (incomeCode == kIncomeHousing && deductionCode == kDeductionHousing) {
        h.HousingIncome += income;
        limits.housing.take(max0(income), h.HousingDeduction);
    } else if (incomeCode == kIncomeHousing && deductionCode == kDeductionExpenses) {
        h.HousingExpIncome += income;
        h.HousingExpenses += deductible;
    } else if (incomeCode == kIncomeHousingShare && deductionCode == kDeductionHousingShare) {
        h.HousingShareIncome += income;
        limits.housing.take(deductible, h.HousingShareDeduction);
    } else if (incomeCode == kIncomeHousingShare && deductionCode == kDeductionExpenses) {
        h.HousingExpIncome += income;
        h.HousingExpenses += deductible;
    } else if (incomeCode == kIncomeOtherReal && deductionCode == kDeductionOtherReal) {
        h.OtherRealIncome += income;
        limits.other.take(deductible, h.OtherRealDeduction);
    } else if (incomeCode == kIncomeOtherReal && deductionCode == kDeductionExpenses) {
        h.OtherRealExpIncome += income;
        h.OtherRealExpenses += deductible;
    } else if (incomeCode == kIncomeOtherProperty && deductionCode == kDeductionOtherProperty) {
        h.OtherPropIncome += income;
        limits.other.take(deductible, h.OtherPropDeduction);
    } else if (incomeCode == kIncomeOtherProperty && deductionCode == kDeductionExpenses) {
        h.OtherPropExpIncome += income;
        h.OtherPropExpenses += deductible;
    } else if (incomeCode == kIncomeRedemption && deductionCode == kDeductionRedemption) {
        h.RedemptionIncome += income;
        h.RedemptionDeduction += deductible;
    }
}

} // namespace

bool kTSvodSumPrilH1::Compute(const mTDeclaration& decl) {
    const bool withCurrency = (decl.IncomeKinds & kIncomeCurrency) != 0;
    if (decl.ReturnKind != kReturnResident || (decl.Sources13.Count() == 0 && !withCurrency))
        return true;

    Limits limits;
    for (size_t i = 0; i < decl.Sources13.Count(); ++i)
        for (const mTSourseIncome& item : decl.Sources13.Item(i).Incomes.items())
            addSale(*this, item.IncomeCode, item.DeductionCode, item.IncomeAmount, item.DeductionAmount, limits);
    if (withCurrency) {
        for (size_t i = 0; i < decl.CurrencyIncomes.Count(); ++i) {
            const mTCurrencyIncome& record = decl.CurrencyIncomes.Item(i);
            addSale(*this, record.IncomeCode, record.DeductionCode, record.IncomeInRoubles, record.DeductionAmount, limits);
        }
    }

    // A deduction never exceeds the income it belongs to.
    HousingDeduction = capAt(HousingDeduction, HousingIncome);
    HousingShareDeduction = capAt(HousingShareDeduction, HousingShareIncome);
    HousingExpenses = capAt(HousingExpenses, HousingExpIncome);
    OtherRealDeduction = capAt(OtherRealDeduction, OtherRealIncome);
    OtherRealExpenses = capAt(OtherRealExpenses, OtherRealExpIncome);
    OtherPropDeduction = capAt(OtherPropDeduction, OtherPropIncome);
    OtherPropExpenses = capAt(OtherPropExpenses, OtherPropExpIncome);
    RedemptionDeduction = capAt(RedemptionDeduction, RedemptionIncome);
    OtherRealDeduction = capAt(OtherRealDeduction, kOtherPropertySaleLimit2015);
    OtherPropDeduction = capAt(OtherPropDeduction, kOtherPropertySaleLimit2015);

    Total = HousingDeduction + HousingShareDeduction + HousingExpenses + OtherRealDeduction + OtherRealExpenses +
            OtherPropDeduction + OtherPropExpenses + RedemptionDeduction;
    return true;
}

} // namespace velmar
