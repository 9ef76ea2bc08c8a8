#include "pages/BusinessRules.h"

#include "check/RecordRules.h"
#include "pages/Formats.h"
#include "pages/TextRules.h"

#include <QRegularExpression>

namespace velmar {

QString ExpenseNormText(const QString& incomeText) {
    if (IsBlankText(incomeText))
        return QStringLiteral("0");
    const std::optional<Currency> income = AmountFromText(incomeText);
    return AmountToText(income ? ExpenseNorm(*income) : Currency());
}

QString ActivityCaption(const mTBusinessNew& record) {
    const std::string& kind = record.ActivityKind;
    if (kind == "1")
        return QString::fromStdString(record.ActivityCode);
    if (kind == "2")
        return QStringLiteral("Нотариальная деятельность");
    if (kind == "3")
        return QStringLiteral("Адвокатская деятельность");
    if (kind == "4")
        return QStringLiteral("Деятельность арбитражного управляющего");
    if (kind == "5")
        return QStringLiteral("Деятельность главы КФХ");
    return QStringLiteral("Иная деятельность");
}

bool ShowsExpenseChoice(const std::string& activityKind) { return ChoosesExpenseNorm(activityKind); }

uint8_t DocumentedExpensesForKind(const std::string& activityKind) { return ShowsExpenseChoice(activityKind) ? 0 : 1; }

bool IsOkvedCodeText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{2}(\\.\\d{1,2}(\\.\\d{1,2})?)?$"));
    return pattern.match(text).hasMatch();
}

} // namespace velmar
