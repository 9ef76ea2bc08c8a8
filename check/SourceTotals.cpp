#include "check/SourceTotals.h"

#include "compute/Rounding.h"
#include "model/DeclClasses.h"

#include <set>
#include <utility>

namespace velmar {

namespace {

// Sums and products of amounts are taken wide, so that no figure typed into a
// return can wrap around.
using Wide = __int128;

Wide rowsLessAgentDeductions(const mTThirteenPercent& source) {
    Wide left = 0;
    for (const mTSourseIncome& row : source.Incomes.items()) {
        left += row.IncomeAmount.units();
        if (AgentGrantsDeduction(row.DeductionCode))
            left -= row.DeductionAmount.units();
    }
    // Costs above the income (a loss on securities) leave nothing taxable, not less.
    return left > 0 ? left : 0;
}

Wide rowsTotal(const mTThirteenPercent& source) {
    Wide total = 0;
    for (const mTSourseIncome& row : source.Incomes.items())
        total += row.IncomeAmount.units();
    return total;
}

} // namespace

bool TaxableAboveRows(const mTThirteenPercent& source) { return source.TaxableIncome.units() > rowsTotal(source); }

bool TaxableAboveIncome(Currency taxable, Currency income) { return taxable > income; }

bool AgentGrantsDeduction(int32_t deductionCode) {
    // 901..908: sales of property and its redemption (art. 220 p.2), granted
    // by the tax office on the return only.
    return deductionCode != 0 && !(deductionCode >= 901 && deductionCode <= 908);
}

bool TaxableAboveRowsLessDeductions(const mTThirteenPercent& source) {
    const Wide taxable = source.TaxableIncome.units();
    return taxable <= rowsTotal(source) && taxable > rowsLessAgentDeductions(source);
}

bool TaxComputedAboveRate(Currency taxComputed, Currency taxable, int percent) {
    // tax − 1 rouble > taxable × percent / 100, in hundredths of a unit.
    const Wide tax = (Wide(taxComputed.units()) - Currency::kUnitsPerRouble) * 100;
    return tax > Wide(taxable.units()) * percent;
}

bool RepeatsMonthAndCode(const mTThirteenPercent& source) {
    std::set<std::pair<uint16_t, int32_t>> seen;
    for (const mTSourseIncome& row : source.Incomes.items())
        if (!seen.insert({row.Month, row.IncomeCode}).second)
            return true;
    return false;
}

int DividendRatePercent(uint8_t returnKind) {
    return percentOf(returnKind == kReturnNonResident ? TaxRate::Percent15 : TaxRate::Percent13);
}

const char* const kDividendsBelowTaxableMessage = "Сумма дивидендов меньше облагаемой суммы дивидендов";

} // namespace velmar
