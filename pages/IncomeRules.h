#pragma once
// Rules of the pages of income received in Russia that no other part of the
// program applies: what the income lists show, how an income line is
// confirmed, and the amount checks of the one-record source dialogs. Pure
// functions, so that tables of cases can test them without a screen.
#include "check/SourceTotals.h"
#include "model/DeclClasses.h"
#include "pages/CheckPrompt.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmar {

// How an income line is entered.
enum class TIncomeItemMode {
    Resident,    // a resident's 13% page: codes of rate 13, a month per line
    NonResident, // the first page of a non-resident's return (`Sources13`): every code, no month
    NonResident13, // "Доходы нерезидентов, высококвалифицированных специалистов" (`Sources13NR`)
};

// ---- What the lists show -------------------------------------------------

QString ItemMonthText(uint16_t month);  // "Нет" for 0
QString ItemCodeText(int32_t code);     // "Нет" for 0
QString ItemAmountText(Currency amount); // "-" for 0
// The total of a source as its read-only panel shows it.
QString TotalText(Currency amount);

// The month of a repeated income line: the next month, December staying December.
uint16_t RepeatedMonth(uint16_t month);

// The farm-work group ("Работа у сельскохозяйственных товаропроизводителей")
// is shown while some line of some source is farm pay (2791) with a deduction.
bool FarmWorkShown(const RecordList<mTThirteenPercent>& sources);

// ---- The income line dialog ----------------------------------------------

// Whether a deduction may be chosen for an income code: it must have
// deductions in the dictionary, and on a non-resident's first page also be
// one of the codes a non-resident may reduce.
bool DeductionAllowed(TIncomeItemMode mode, int32_t incomeCode, bool hasDeductions);

// Sales of property and shares whose expenses may exceed the income: a
// deduction larger than the income is accepted for these pairs.
bool ExcessDeductionAccepted(TIncomeItemMode mode, int32_t incomeCode, int32_t deductionCode);

// Whether the month of receipt can be typed once an income code is chosen.
bool MonthEnabled(TIncomeItemMode mode);

// One message of a dialog's confirmation check and the field it leads to.
struct TFieldProblem {
    QString message;
    uint16_t field = 0;
    bool skipEnabled = true;
    friend bool operator==(const TFieldProblem&, const TFieldProblem&) = default;
};

// Asks each problem in turn ("Пропустить все" disabled); the first one
// answered "Исправить" gives its field, 0 when all were skipped.
uint16_t AskProblems(const TCheckAsk& ask, const QString& section, const std::vector<TFieldProblem>& problems);

// Field codes of the income line dialog.
enum TIncomeItemField : uint16_t {
    kItemIncomeCode = 1,
    kItemIncomeAmount = 2,
    kItemDeductionCode = 3,
    kItemDeductionAmount = 4,
    kItemMonth = 5,
};

// What the income line dialog holds when "Да" is pressed. Empty fields are nullopt.
struct TIncomeItemEntry {
    std::optional<int32_t> incomeCode;
    bool incomeCodeOffered = true;   // false: a stored code the code list no longer offers
    std::optional<Currency> income;
    bool deductionAllowed = false;
    std::optional<int32_t> deductionCode;
    bool deductionCodeOffered = true; // false: a stored code the income code no longer lists
    bool deductionEnabled = false;    // the chosen deduction's amount may be typed
    std::optional<Currency> deduction;
    bool monthEnabled = false;
    std::optional<uint16_t> month;
};

// The problems of an income line in the order they are asked.
std::vector<TFieldProblem> IncomeItemProblems(TIncomeItemMode mode, const TIncomeItemEntry& entry);

// The section named in the income line dialog's messages.
QString IncomeItemSection(TIncomeItemMode mode);

// ---- The source dialogs of one income --------------------------------------

// Field codes after the four of the source identification (name, ИНН, КПП, ОКТМО).
enum TAmountField : uint16_t {
    kFieldIncome = 5,        // "Сумма дохода" / "Сумма дивидендов"
    kFieldTaxable = 6,       // taxable dividends
    kFieldTaxComputed = 7,   // "Налог, исчисленный:"
    kFieldTaxWithheld = 8,   // "Удержанный налог" / "Налог, удержанный" / "Сумма удержанного налога"
    kFieldIncomeCode = 9,    // 35%: "Код дохода"
    kFieldDeductionCode = 10, // 35%: "Код вычета"
    kFieldDeduction = 11,     // 35%: "Сумма вычета"
};

// 9%: the tax computed is 9% of the income in whole roubles, half up.
Currency NinePercentTax(Currency income);
std::vector<TFieldProblem> NinePercentProblems(std::optional<Currency> income, std::optional<Currency> withheld);

// Dividends: the four steps of the dividends dialog. The tax computed is
// compared with the rate of dividends of the return's kind: 13% for a
// resident, 15% for a non-resident.
struct TDividendEntry {
    std::optional<Currency> dividends;
    std::optional<Currency> taxable;
    std::optional<Currency> taxComputed;
    std::optional<Currency> withheld;
};
std::vector<TFieldProblem> DividendProblems(uint8_t returnKind, const TDividendEntry& entry);

// 35%.
struct TThirtyFiveEntry {
    std::optional<int32_t> incomeCode;
    std::optional<Currency> income;
    bool deductionAllowed = false;
    std::optional<int32_t> deductionCode;
    bool deductionEnabled = false;
    std::optional<Currency> deduction;
    std::optional<Currency> withheld;
};
std::vector<TFieldProblem> ThirtyFiveProblems(const TThirtyFiveEntry& entry);

} // namespace velmar
