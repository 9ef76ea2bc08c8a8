#pragma once
// Rules on one foreign-currency income or one business activity that both the
// page (when the user leaves it) and the whole-return check apply.
#include "model/BusinessClasses.h"

#include <optional>
#include <string>
#include <vector>

namespace velmar {

// One condition on a record, the message it gives, and the field of the page
// that mends it where the page can point at one (0: the record as a whole).
template <class R>
struct RecordRule {
    std::string message;
    bool (*fails)(const R&);
    int field = 0;
};

// Fields of the foreign-income page a rule can point at.
enum CurrencyIncomeField : int { kCurrencyIncomeDateField = 1, kCurrencyTaxDateField = 2 };

// The foreign-income conditions in the order they are asked: income date,
// payment date of a tax paid abroad, currency code, rate on the income date,
// income code, deduction amount, the payer's country.
const std::vector<RecordRule<mTCurrencyIncome>>& CurrencyIncomeRules();
// The first condition the record fails; none when it passes.
const RecordRule<mTCurrencyIncome>* FirstCurrencyIncomeRule(const mTCurrencyIncome& record);
// The message of the first condition the record fails; none when it passes.
std::optional<std::string> FirstCurrencyIncomeProblem(const mTCurrencyIncome& record);

// Securities and derivatives incomes carry their own deduction rule, so a
// deduction code needs no amount with them.
bool IncomeCodeWithoutDeductionAmount(int32_t incomeCode);

// Entrepreneurs and heads of peasant farms choose between documented expenses
// and the 20% norm; every other activity documents its expenses.
bool ChoosesExpenseNorm(const std::string& activityKind);
// Records of kind "1" or "5" must all take the expense choice of the first of them.
inline constexpr const char* kExpenseMixMessage =
    "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.";
// For each record, whether it breaks the choice of the first record of kind "1" or "5".
std::vector<bool> ExpenseChoiceMixed(const std::vector<const mTBusinessNew*>& records);

// Labour under labour contracts is part of labour costs; the message when it exceeds them, else none.
std::optional<std::string> LabourContractsProblem(const mTBusinessNew& record);

// The deduction without documents of one activity (Tax Code art. 221 p.1,
// 2015 wording): at most 20% of its income, to the kopeck, half a kopeck up.
Currency ExpenseNorm(Currency income);
// The message when an activity without documents claims more than the norm, else none.
std::optional<std::string> ExpenseNormProblem(const mTBusinessNew& record);
// Documented expenses: the total is exactly the sum of material, depreciation,
// labour and other expenses. The message when it is not, else none.
std::optional<std::string> TotalExpensesProblem(const mTBusinessNew& record);

// Amounts in messages as the user types them: shortest form, decimal comma.
std::string AmountInMessage(Currency amount);
// The same for a sum that may lie beyond the range of one amount.
std::string AmountInMessage(__int128 units);

} // namespace velmar
