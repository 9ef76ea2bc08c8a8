// The foreign tax credit in the closing steps of a rate (Tax Code art. 214
// p.1, art. 232): it reduces the Russian tax on the same income like a
// payment, and only tax paid in Russia is ever refunded.
#include "ComputeTestSupport.h"

#include <gtest/gtest.h>

using namespace velmar;
using namespace velmar::test;

namespace {

// A salary of 200 000 with 26 000 withheld, all of it refunded through the
// purchase deduction (2015 flat of 2 000 000), and 5 000 of foreign
// dividends: Russian tax 650, 500 paid abroad and credited. 150 is due on the
// dividend, so 26 000 − 150 = 25 850 comes back.
const Scenario kSalaryRefundedDividendAbroad{
    "SalaryRefundedDividendCreditedAbroad",
    R"({"IncomeKinds":3,"Person":{"OKTMO":"45382000"},"Standard":{"Granted":0},
      "Sources13":[{"SourceName":"Работодатель","SourceOKTMO":"45268000","TaxWithheld":"26000","TaxComputed":"26000",
        "TaxableIncome":"200000","Incomes":[{"IncomeCode":2000,"IncomeAmount":"200000","Month":12}]}],
      "Property":{"Granted":1,"Objects":[{"OwnershipRegDate":"01.07.2015","ObjectExpenses":"2000000"}]},
      "CurrencyIncomes":[{"IncomeCodeRate":14,"IncomeCode":1010,"IncomeInRoubles":"5000","TaxInRoubles":"500"}]})",
    {{"/PrilB13/Lines/0/RussianTax", "650"}, {"/PrilB13/TaxCredited", "500"}, {"/List1/TaxBase", "5000"},
     {"/List1/TaxComputed", "650"}, {"/List1/ForeignTaxCredit", "500"}, {"/List1/TaxAssessed", "0"},
     {"/List1/ToPay", "0"}, {"/List1/ToRefund", "25850"},
     {"/List6/Lines", lines({line(k010, "45268000", "2", "25850")})}, {"/Result", true}}};

// At 9%: 1 500 withheld on 10 000 (tax 900, 600 too much), and 5 000 abroad
// at 9% (tax 450, 300 credited): 600 − 150 = 450 back.
const Scenario kOverwithheldAt9{
    "OverwithheldAt9WithForeignCredit",
    R"({"IncomeKinds":3,"Person":{"OKTMO":"45382000"},"Standard":{"Granted":0},
      "Sources9":[{"IncomeCode":1011,"SourceName":"Банк","SourceOKTMO":"45268000","TotalIncome":"10000",
        "TaxableIncome":"10000","TaxComputed":"900","TaxWithheld":"1500"}],
      "CurrencyIncomes":[{"IncomeCodeRate":9,"IncomeCode":1011,"IncomeInRoubles":"5000","TaxInRoubles":"300"}]})",
    {{"/List4/TaxComputed", "1350"}, {"/List4/TaxWithheld", "1500"}, {"/List4/ForeignTaxCredit", "300"},
     {"/List4/ToPay", "0"}, {"/List4/ToRefund", "450"},
     {"/List6/Lines", lines({line(k010, "45268000", "2", "450")})}}};

// Nothing paid in Russia: the credit only covers the Russian tax on the same
// income; nothing is refunded.
const Scenario kOnlyForeignTax{
    "ForeignCreditAloneRefundsNothing",
    R"({"IncomeKinds":2,"Person":{"OKTMO":"45382000"},"Standard":{"Granted":0},
      "CurrencyIncomes":[{"IncomeCodeRate":14,"IncomeCode":1010,"IncomeInRoubles":"5000","TaxInRoubles":"900"}]})",
    {{"/PrilB13/TaxCredited", "650"}, {"/List1/TaxComputed", "650"}, {"/List1/ToPay", "0"},
     {"/List1/ToRefund", "0"}}};

// The refund never exceeds the tax withheld, even with the salary's tax
// deducted away entirely and the foreign tax covering the dividend's.
const Scenario kRefundCappedAtWithheld{
    "RefundNeverAboveWhatWasPaidInRussia",
    R"({"IncomeKinds":3,"Person":{"OKTMO":"45382000"},"Standard":{"Granted":0},
      "Sources13":[{"SourceName":"Работодатель","SourceOKTMO":"45268000","TaxWithheld":"26000","TaxComputed":"26000",
        "TaxableIncome":"200000","Incomes":[{"IncomeCode":2000,"IncomeAmount":"200000","Month":12}]}],
      "Property":{"Granted":1,"Objects":[{"OwnershipRegDate":"01.07.2015","ObjectExpenses":"2000000"}]},
      "CurrencyIncomes":[{"IncomeCodeRate":14,"IncomeCode":1010,"IncomeInRoubles":"5000","TaxInRoubles":"2000"}]})",
    {{"/PrilB13/TaxCredited", "650"}, {"/List1/TaxComputed", "650"}, {"/List1/ToRefund", "26000"},
     {"/List1/ToPay", "0"}}};

const Scenario* const kCases[] = {&kSalaryRefundedDividendAbroad, &kOverwithheldAt9, &kOnlyForeignTax,
                                  &kRefundCappedAtWithheld};

class ForeignCreditRefund : public ::testing::TestWithParam<const Scenario*> {};
TEST_P(ForeignCreditRefund, Computes) { checkScenario(*GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, ForeignCreditRefund, ::testing::ValuesIn(kCases), scenarioName);

} // namespace
