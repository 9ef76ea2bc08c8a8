#include "check/RecordRules.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

mTCurrencyIncome completeReceipt() {
    mTCurrencyIncome r;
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

} // namespace
} // namespace velmar
