#pragma once
// The totals of a source typed from its income certificate, compared with
// the source's own income rows. The whole-return check and the pages that
// take the same figures use these predicates.
#include "model/StavClasses.h"

#include <cstdint>

namespace velmar {

// The taxable income of a certificate is never above the income it was
// computed from: above its rows' total it is a typing fault.
bool TaxableAboveRows(const mTThirteenPercent& source);
// The same for a source of one income (dividends): the taxable amount above
// the amount paid.
bool TaxableAboveIncome(Currency taxable, Currency income);

// The deductions a tax agent grants against the income of a row, each tied
// to its income code; the property-sale deductions are claimed only in the
// return and are not among them.
bool AgentGrantsDeduction(int32_t deductionCode);
// Taxable income above the rows' total less the deductions the agent granted
// on them (but not above the rows themselves): likely a deduction row is
// missing or a row was typed twice.
bool TaxableAboveRowsLessDeductions(const mTThirteenPercent& source);

// The tax computed more than a rouble above the rate times the taxable
// income, compared exactly.
bool TaxComputedAboveRate(Currency taxComputed, Currency taxable, int percent);

// Two rows of the same month and income code, as a certificate never lists.
bool RepeatsMonthAndCode(const mTThirteenPercent& source);

// The rate of the tax a source's certificate computes, in percent.
int DividendRatePercent(uint8_t returnKind);

// What the dividends dialog and the whole-return check say of taxable
// dividends above the dividends paid.
extern const char* const kDividendsBelowTaxableMessage;

} // namespace velmar
