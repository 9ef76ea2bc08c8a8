#include "pages/InvestTovRules.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmar {
namespace {

Currency units(int64_t u) { return Currency::fromUnits(u); }

InvestIncomeItem operation(int32_t kind, int64_t income, int64_t expense, int64_t remuneration, int64_t loss) {
    InvestIncomeItem item;
    item.OperationKind = kind;
    item.IncomeAmount = units(income);
    item.ExpenseShare = units(expense);
    item.ManagerExpenses = units(remuneration);
    item.PriorYearsLoss = units(loss);
    return item;
}

// Zero income and remuneration read "Нет", zero expense and loss "-"; any
// other amount, a negative one from an older file included, is shown as stored.
TEST(InvestTovRules, OperationRowTexts) {
    const struct {
        InvestIncomeItem item;
        const char* texts[kInvestColumnCount];
    } table[] = {
        {operation(0, 0, 0, 0, 0), {"Нет", "Нет", "-", "Нет", "-"}},
        {operation(1, 10000000, 0, 0, 0), {"1", "1000", "-", "Нет", "-"}},
        {operation(3, 5005000, 2502500, 100000, 1), {"3", "500,5", "250,25", "10", "0,0001"}},
        {operation(6, 0, 30000000, 0, 0), {"6", "Нет", "3000", "Нет", "-"}},
        {operation(5, -10000, -20000, -30000, -50000), {"5", "-1", "-2", "-3", "-5"}},
        {operation(9, 10000, 0, 0, 0), {"9", "1", "-", "Нет", "-"}}, // a kind no list offers is shown as stored
    };
    for (const auto& row : table)
        for (int c = 0; c < kInvestColumnCount; ++c)
            EXPECT_EQ(InvestOperationText(row.item, static_cast<TInvestColumn>(c)), QString::fromUtf8(row.texts[c]))
                << "kind " << row.item.OperationKind << ", column " << c;
}

TEST(InvestTovRules, ColumnTitles) {
    const char* titles[] = {"Вид дохода", "Сумма дохода", "Сумма расхода", "Возн.", "Прошл. года"};
    for (int c = 0; c < kInvestColumnCount; ++c)
        EXPECT_EQ(InvestColumnTitle(static_cast<TInvestColumn>(c)), QString::fromUtf8(titles[c])) << c;
}

// Only leaving the partnership (the last kind of the list) turns the expense
// share into the contributions and drops the remuneration and the earlier loss.
TEST(InvestTovRules, FieldsPerKind) {
    const QStringList names = InvestOperationKindNames();
    ASSERT_EQ(names.size(), 6);
    EXPECT_TRUE(names[kInvestExitKind - 1].startsWith(QStringLiteral("Доход при выходе из инвест.тов.")));
    const TInvestKindFields usual{QStringLiteral("Доля расходов"), true};
    const TInvestKindFields leaving{QStringLiteral("Сумма вкладов"), false};
    const struct {
        int32_t kind;
        TInvestKindFields fields;
    } table[] = {{0, usual}, {1, usual}, {2, usual}, {3, usual}, {4, usual}, {5, usual}, {6, leaving},
                 {7, usual}, {-6, usual}};
    for (const auto& row : table) {
        const TInvestKindFields fields = InvestKindFields(row.kind);
        EXPECT_EQ(fields.expenseCaption, row.fields.expenseCaption) << row.kind;
        EXPECT_EQ(fields.remunerationShown, row.fields.remunerationShown) << row.kind;
    }
}

// The page's look-ahead agrees with the list it guards: the list refuses
// exactly the changes the look-ahead rejects, and keeps the total it predicts.
TEST(InvestTovRules, TotalLookAheadAgreesWithTheList) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t before, added, removed;
        std::optional<int64_t> after;
    } table[] = {
        {10000000, 5005000, 0, 15005000},       // 1000 + 500,50
        {15005000, 0, 10000000, 5005000},       // removing the 1000
        {15005000, 20000000, 10000000, 25005000},
        {kMax - 10, 10, 0, kMax},
        {kMax - 10, 11, 0, std::nullopt},
        {kMax - 10, 20, 20, std::nullopt}, // the sum is formed before the old income goes, as the list does
        {-kMax, 0, 2, std::nullopt},
    };
    for (const auto& row : table) {
        const std::optional<Currency> predicted = InvestTotalAfter(units(row.before), units(row.added), units(row.removed));
        ASSERT_EQ(predicted.has_value(), row.after.has_value()) << row.before << " + " << row.added << " - " << row.removed;
        if (row.after) {
            EXPECT_EQ(predicted->units(), *row.after);
        }

        // The same change on a partnership whose one item holds `removed`.
        mTInvestTov partnership;
        InvestIncomeItem old;
        old.IncomeAmount = units(row.removed);
        partnership.Incomes.AddIncome(old);
        partnership.TotalIncome = units(row.before);
        InvestIncomeItem replacement;
        replacement.IncomeAmount = units(row.added);
        if (row.after) {
            partnership.Incomes.ReplaceIncome(0, replacement);
            EXPECT_EQ(partnership.TotalIncome.units(), *row.after);
        } else {
            EXPECT_THROW(partnership.Incomes.ReplaceIncome(0, replacement), EConvertError);
            EXPECT_EQ(partnership.TotalIncome.units(), row.before);
        }
    }
}

} // namespace
} // namespace velmar
