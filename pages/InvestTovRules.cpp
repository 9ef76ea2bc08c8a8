#include "pages/InvestTovRules.h"

#include "pages/Formats.h"

namespace velmar {
namespace {

QString amountOrNo(Currency amount) { return amount.isZero() ? QStringLiteral("Нет") : AmountToText(amount); }
QString amountOrDash(Currency amount) { return amount.isZero() ? QStringLiteral("-") : AmountToText(amount); }

} // namespace

QStringList InvestOperationKindNames() {
    return {
        QStringLiteral("Операции с обращающимися ЦБ (п.1 Листа И)"),
        QStringLiteral("Операции с не обращающимися ЦБ (п.2 Листа И)"),
        QStringLiteral("Операции с ФИСС (п.3 Листа И)"),
        QStringLiteral("Операции с долями участия в уставном капитале (п.4 Листа И)"),
        QStringLiteral("Прочие операции (п.5 Листа И)"),
        QStringLiteral("Доход при выходе из инвест.тов. или выделе доли (п.6 Листа И)"),
    };
}

QString InvestColumnTitle(TInvestColumn column) {
    switch (column) {
    case kInvestKindColumn: return QStringLiteral("Вид дохода");
    case kInvestIncomeColumn: return QStringLiteral("Сумма дохода");
    case kInvestExpenseColumn: return QStringLiteral("Сумма расхода");
    case kInvestRemunerationColumn: return QStringLiteral("Возн.");
    case kInvestLossColumn: return QStringLiteral("Прошл. года");
    case kInvestColumnCount: break;
    }
    return {};
}

QString InvestOperationText(const InvestIncomeItem& item, TInvestColumn column) {
    switch (column) {
    case kInvestKindColumn:
        return item.OperationKind == 0 ? QStringLiteral("Нет") : QString::number(item.OperationKind);
    case kInvestIncomeColumn: return amountOrNo(item.IncomeAmount);
    case kInvestExpenseColumn: return amountOrDash(item.ExpenseShare);
    case kInvestRemunerationColumn: return amountOrNo(item.ManagerExpenses);
    case kInvestLossColumn: return amountOrDash(item.PriorYearsLoss);
    case kInvestColumnCount: break;
    }
    return {};
}

TInvestKindFields InvestKindFields(int32_t kind) {
    if (kind == kInvestExitKind)
        return {QStringLiteral("Сумма вкладов"), false};
    return {QStringLiteral("Доля расходов"), true};
}

std::optional<Currency> InvestTotalAfter(Currency total, Currency added, Currency removed) {
    try {
        return total + added - removed;
    } catch (const ECurrencyOverflow&) {
        return std::nullopt;
    }
}

} // namespace velmar
