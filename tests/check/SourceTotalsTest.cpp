// The predicates on a source's certificate totals against its rows, at the
// edges that decide them.
#include "check/SourceTotals.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

Currency amount(const char* text) { return *Currency::parse(text); }

TEST(SourceTotals, TaxComputedAboveTheRateByMoreThanARouble) {
    const struct {
        const char *tax, *taxable;
        int percent;
        bool above;
    } table[] = {
        {"1301", "10000", 13, false},     {"1301.01", "10000", 13, true},  {"1300", "10000", 13, false},
        {"0", "0", 13, false},            {"1.01", "0", 9, true},          {"3001", "10000", 30, false},
        {"3001.01", "10000", 30, true},   {"14.04", "100.38", 13, false},  // 13,0494 + 1 rouble
        {"14.05", "100.38", 13, true},
        {"922337203685477", "-922337203685477", 13, true}, // no wrap-around at the ends of the range
        {"-922337203685477", "922337203685477", 13, false},
    };
    for (const auto& row : table)
        EXPECT_EQ(TaxComputedAboveRate(amount(row.tax), amount(row.taxable), row.percent), row.above)
            << row.tax << " on " << row.taxable << " at " << row.percent;
}

TEST(SourceTotals, TaxableAgainstTheRows) {
    struct Row {
        int32_t code;
        const char* income;
        int32_t deductionCode;
        const char* deduction;
        uint16_t month;
    };
    const struct {
        const char* name;
        std::vector<Row> rows;
        const char* taxable;
        bool aboveRows, aboveRowsLessDeductions, repeats;
    } table[] = {
        {"equal to the rows", {{2000, "10000", 0, "0", 1}}, "10000", false, false, false},
        {"a kopeck above the rows", {{2000, "10000", 0, "0", 1}}, "10000.01", true, false, false},
        {"the deduction left out",
         {{2000, "10000", 0, "0", 1}, {2760, "4000", 503, "4000", 2}}, "14000", false, true, false},
        {"the deduction taken", {{2000, "10000", 0, "0", 1}, {2760, "4000", 503, "4000", 2}}, "10000", false, false,
         false},
        {"a sale's deduction belongs to the return",
         {{1510, "1500000", 901, "1000000", 3}}, "1500000", false, false, false},
        {"securities costs above the income", {{1530, "1000", 201, "3000", 12}}, "0", false, false, false},
        {"December twice",
         {{2000, "80000", 0, "0", 11}, {2000, "80000", 0, "0", 12}, {2000, "80000", 0, "0", 12}}, "160000", false,
         false, true},
        {"two codes in one month", {{2000, "1", 0, "0", 5}, {2010, "1", 0, "0", 5}}, "2", false, false, false},
    };
    for (const auto& c : table) {
        mTThirteenPercent source;
        for (const Row& r : c.rows) {
            mTSourseIncome row;
            row.IncomeCode = r.code;
            row.IncomeAmount = amount(r.income);
            row.DeductionCode = r.deductionCode;
            row.DeductionAmount = amount(r.deduction);
            row.Month = r.month;
            source.Incomes.AddIncome(row);
        }
        source.TaxableIncome = amount(c.taxable);
        EXPECT_EQ(TaxableAboveRows(source), c.aboveRows) << c.name;
        EXPECT_EQ(TaxableAboveRowsLessDeductions(source), c.aboveRowsLessDeductions) << c.name;
        EXPECT_EQ(RepeatsMonthAndCode(source), c.repeats) << c.name;
    }
}

} // namespace
} // namespace velmar
