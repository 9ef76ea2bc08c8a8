#include "check/RecordRules.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

mTCurrencyIncome completeReceipt() {
    mTCurrencyIncome r;
    r.CountryCode = "840";
    r.CurrencyCode = "840";
    r.IncomeDateRate = Currency::fromUnits(728827);
    r.IncomeDateUnits = 1;
    r.IncomeCode = 1010;
    r.IncomeDate = encodeDateOrThrow(2015, 5, 20);
    return r;
}

TEST(RecordRules, FirstProblemOfAForeignIncome) {
    const struct {
        const char* name;
        void (*change)(mTCurrencyIncome&);
        const char* message; // empty: none
    } table[] = {
        {"complete", [](mTCurrencyIncome&) {}, ""},
        {"no income date", [](mTCurrencyIncome& r) { r.IncomeDate = TDateTime{}; r.CurrencyCode.clear(); },
         "По данному источнику выплаты не указана дата получения дохода"},
        {"no country", [](mTCurrencyIncome& r) { r.CountryCode = " "; },
         "По данному источнику выплаты не указан код страны"},
        {"country of no code", [](mTCurrencyIncome& r) { r.CountryCode = "000"; },
         "По данному источнику выплаты не указан код страны"},
        {"tax paid abroad without its date", [](mTCurrencyIncome& r) { r.TaxInRoubles = Currency::fromRoubles(10); },
         "По данному источнику выплаты не указана дата уплаты налога"},
        {"tax paid abroad with its date", [](mTCurrencyIncome& r) {
             r.TaxInRoubles = Currency::fromRoubles(10);
             r.TaxPaymentDate = r.IncomeDate;
         }, ""},
        {"no tax, no payment date needed", [](mTCurrencyIncome& r) { r.TaxPaymentDate = TDateTime{}; }, ""},
        {"no currency", [](mTCurrencyIncome& r) { r.CurrencyCode.clear(); r.IncomeCode = 0; },
         "По данному источнику выплаты не указан код валюты"},
        {"no units", [](mTCurrencyIncome& r) { r.IncomeDateUnits = 0; }, "По данному источнику выплаты не указан курс валюты"},
        {"no rate", [](mTCurrencyIncome& r) { r.IncomeDateRate = Currency(); r.IncomeCode = 0; },
         "По данному источнику выплаты не указан курс валюты"},
        {"no income code", [](mTCurrencyIncome& r) { r.IncomeCode = 0; }, "По данному источнику выплаты не указан код дохода"},
        {"deduction without amount", [](mTCurrencyIncome& r) { r.IncomeCode = 2010; r.DeductionCode = 403; },
         "По данному источнику выплаты не указана сумма вычета"},
        {"deduction with amount", [](mTCurrencyIncome& r) {
             r.DeductionCode = 403;
             r.DeductionAmount = Currency::fromRoubles(1);
         }, ""},
        {"securities need no amount", [](mTCurrencyIncome& r) { r.IncomeCode = 1530; r.DeductionCode = 201; }, ""},
        {"derivatives need no amount", [](mTCurrencyIncome& r) { r.IncomeCode = 9538; r.DeductionCode = 215; }, ""},
    };
    for (const auto& row : table) {
        mTCurrencyIncome r = completeReceipt();
        row.change(r);
        EXPECT_EQ(FirstCurrencyIncomeProblem(r).value_or(""), row.message) << row.name;
    }
}

TEST(RecordRules, ExpenseChoiceFollowsTheFirstEntrepreneur) {
    auto activity = [](const char* kind, uint8_t documented) {
        mTBusinessNew b;
        b.ActivityKind = kind;
        b.HasDocumentedExpenses = documented;
        return b;
    };
    // A notary always documents and does not count; the first "1" or "5" sets the choice.
    const mTBusinessNew notary = activity("2", 1), first = activity("1", 0), same = activity("5", 0),
                        other = activity("1", 1), lawyer = activity("3", 1);
    EXPECT_EQ(ExpenseChoiceMixed({&notary, &first, &same, &other, &lawyer}),
              (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(ExpenseChoiceMixed({}), std::vector<bool>{});
}

TEST(RecordRules, LabourContractsWithinLabour) {
    mTBusinessNew b;
    b.LabourCosts = Currency::fromRoubles(100);
    b.LabourUnderContracts = Currency::fromUnits(1005000);
    EXPECT_EQ(LabourContractsProblem(b).value_or(""),
              "Расходы по оплате трудовых договоров(100,5) превышают сумму расходов на оплату труда (100)");
    b.HasDocumentedExpenses = 0; // the norm has no expense lines to compare
    EXPECT_FALSE(LabourContractsProblem(b));
    b.HasDocumentedExpenses = 1;
    b.LabourUnderContracts = Currency::fromRoubles(100);
    EXPECT_FALSE(LabourContractsProblem(b));
}

// The deduction without documents is at most 20% of the activity's income, to
// the kopeck; the same rule on the page and in the whole-return check.
TEST(RecordRules, ExpenseNormAtMostTwentyPercent) {
    const struct {
        const char *income, *claimed;
        uint8_t documented;
        const char* message; // empty: none
    } table[] = {
        {"1000000", "200000", 0, ""},
        {"1000000", "200000.01", 0,
         "Расходы без документального подтверждения (200000,01) превышают 20% от суммы дохода (200000)"},
        {"1234.57", "246.91", 0, ""}, // 246,914 rounded
        {"1234.57", "246.92", 0, "Расходы без документального подтверждения (246,92) превышают 20% от суммы дохода (246,91)"},
        {"0.025", "0.01", 0, ""},     // half a kopeck rounds up
        {"0", "1", 0, "Расходы без документального подтверждения (1) превышают 20% от суммы дохода (0)"},
        {"1000", "900", 1, ""},       // documented expenses are checked against their parts instead
    };
    for (const auto& row : table) {
        mTBusinessNew b;
        b.ActivityKind = "1";
        b.HasDocumentedExpenses = row.documented;
        b.BusinessIncome = *Currency::parse(row.income);
        b.ExpensesWithoutDocuments = *Currency::parse(row.claimed);
        EXPECT_EQ(ExpenseNormProblem(b).value_or(""), row.message) << row.income << " " << row.claimed;
    }
}

TEST(RecordRules, DocumentedTotalIsExactlyItsParts) {
    const struct {
        const char *total, *material, *depreciation, *labour, *other;
        const char* parts; // empty: no problem
    } table[] = {
        {"100", "60", "0", "30", "10", ""},
        {"100", "60", "0", "30", "20", "110"},
        {"100", "60", "0", "30", "0.5", "90,5"},
        {"500000", "0", "0", "0", "0", "0"}, // a total with no parts is not deducted unseen
        {"0", "900000000000000", "0", "900000000000000", "0", "1800000000000000"}, // beyond one amount
    };
    for (const auto& row : table) {
        mTBusinessNew b;
        b.TotalExpenses = *Currency::parse(row.total);
        b.MaterialExpenses = *Currency::parse(row.material);
        b.Depreciation = *Currency::parse(row.depreciation);
        b.LabourCosts = *Currency::parse(row.labour);
        b.OtherExpenses = *Currency::parse(row.other);
        const std::string expected =
            *row.parts ? "Общие расходы (" + AmountInMessage(b.TotalExpenses)
                             + ") не совпадают с суммой расходов материальных, на оплату труда, прочих и "
                               "амортизационных отчислений (" + row.parts + ")"
                       : std::string();
        EXPECT_EQ(TotalExpensesProblem(b).value_or(""), expected) << row.total;
        b.HasDocumentedExpenses = 0;
        EXPECT_FALSE(TotalExpensesProblem(b)) << "the norm has no parts";
    }
}

} // namespace
} // namespace velmar
