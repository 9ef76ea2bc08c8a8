#pragma once
// What the investment partnership page and its operation dialog show, as
// plain functions.
#include "model/StavClasses.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmar {

// The operation kinds in the order of the dialog's list; an operation stores
// its position + 1, 0 while none was chosen.
QStringList InvestOperationKindNames();
// Leaving the partnership or taking out a share: the expense field then holds
// the contributions, and there is no remuneration or earlier loss.
inline constexpr int32_t kInvestExitKind = 6;

// The columns of the operation list.
enum TInvestColumn : int {
    kInvestKindColumn,
    kInvestIncomeColumn,
    kInvestExpenseColumn,
    kInvestRemunerationColumn,
    kInvestLossColumn,
    kInvestColumnCount,
};
QString InvestColumnTitle(TInvestColumn column);
// One cell of an operation's row: the kind number ("Нет" for none), the
// income and the remuneration ("Нет" when zero), the expense share and the
// earlier loss ("-" when zero).
QString InvestOperationText(const InvestIncomeItem& item, TInvestColumn column);

// What the operation dialog shows for a kind.
struct TInvestKindFields {
    QString expenseCaption;   // "Доля расходов", or "Сумма вкладов" on leaving
    bool remunerationShown = true; // the managers' remuneration and the earlier loss with their labels
    friend bool operator==(const TInvestKindFields&, const TInvestKindFields&) = default;
};
TInvestKindFields InvestKindFields(int32_t kind);

// The partnership's total once an item's income is added and another's
// removed; nullopt when it would leave the range of money (the list refuses
// such an item, so the page asks first).
std::optional<Currency> InvestTotalAfter(Currency total, Currency added, Currency removed);

inline constexpr const char* kInvestSourceSection = "Доходы от участия в инвестиционном товариществе";
inline constexpr const char* kInvestOperationSection = "Проверка данных участия в инвест. тов.";
inline constexpr const char* kNoOperationKindMessage = "Не выбран вид операций";
inline constexpr const char* kDeleteInvestSourceQuestion = "Удалить источник выплаты и все его доходы?";
inline constexpr const char* kInvestTotalTooLarge =
    "Сумма доходов по источнику выходит за пределы допустимых значений.";

} // namespace velmar
