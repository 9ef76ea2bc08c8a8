#include "check/RecordRules.h"
#include "pages/BusinessRules.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

TEST(BusinessRules, TwentyPercentNorm) {
    const struct {
        const char *income, *norm;
    } table[] = {
        {"1234,57", "246,91"}, // 246,914 rounded
        {"1234,58", "246,92"}, // 246,916
        {"0,025", "0,01"},     // half a kopeck rounds up
        {"100", "20"},
        {"", "0"},
        {"0", "0"},
    };
    for (const auto& row : table)
        EXPECT_EQ(ExpenseNormText(QString::fromUtf8(row.income)).toStdString(), row.norm) << row.income;
}

TEST(BusinessRules, KindsCaptionsAndExpenseChoice) {
    const struct {
        const char* kind;
        const char* caption;
        bool choice;
    } table[] = {
        {"1", "69.10", true},
        {"2", "Нотариальная деятельность", false},
        {"3", "Адвокатская деятельность", false},
        {"4", "Деятельность арбитражного управляющего", false},
        {"5", "Деятельность главы КФХ", true},
        {"6", "Иная деятельность", false},
    };
    for (const auto& row : table) {
        mTBusinessNew b;
        b.ActivityKind = row.kind;
        b.ActivityCode = "69.10";
        EXPECT_EQ(ActivityCaption(b).toStdString(), row.caption) << row.kind;
        EXPECT_EQ(ShowsExpenseChoice(row.kind), row.choice) << row.kind;
        EXPECT_EQ(DocumentedExpensesForKind(row.kind), row.choice ? 0 : 1) << row.kind;
    }
}

TEST(BusinessRules, PageDemandsTheTotalToMatchItsParts) {
    mTBusinessNew b;
    b.TotalExpenses = Currency::fromRoubles(100);
    b.MaterialExpenses = Currency::fromRoubles(60);
    b.LabourCosts = Currency::fromRoubles(30);
    b.OtherExpenses = Currency::fromRoubles(20);
    EXPECT_EQ(TotalExpensesProblem(b).value_or(""),
              "Общие расходы (100) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
              "амортизационных отчислений (110)");
    // A total above its parts is refused too, on the page and in the whole-return check.
    b.OtherExpenses = Currency::fromUnits(5000);
    EXPECT_EQ(TotalExpensesProblem(b).value_or(""),
              "Общие расходы (100) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
              "амортизационных отчислений (90,5)");
    b.OtherExpenses = Currency::fromRoubles(10);
    EXPECT_FALSE(TotalExpensesProblem(b));
    b.OtherExpenses = Currency::fromRoubles(20);
    b.HasDocumentedExpenses = 0;
    EXPECT_FALSE(TotalExpensesProblem(b));
}

TEST(BusinessRules, TypedOkvedCode) {
    for (const char* good : {"01", "01.1", "69.10", "01.11.1", "01.11.11"})
        EXPECT_TRUE(IsOkvedCodeText(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "1", "011", "01.", "01.111", "01.11.111", "ab.cd", "01..1", " 01"})
        EXPECT_FALSE(IsOkvedCodeText(QString::fromUtf8(bad))) << bad;
}

} // namespace
} // namespace velmar
