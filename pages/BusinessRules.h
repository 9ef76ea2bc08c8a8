#pragma once
// What the business page shows and checks, as plain functions.
#include "model/BusinessClasses.h"

#include <QString>

#include <optional>
#include <string>

namespace velmar {

// The expenses without documents: 20% of the income, rounded half up to
// kopecks; "0" while no income is typed.
QString ExpenseNormText(const QString& incomeText);

// The list caption of an activity: its OKVED code for an entrepreneur, else
// the name of the kind.
QString ActivityCaption(const mTBusinessNew& record);

// Whether the kind shows the choice between documented expenses and the norm;
// the others always document their expenses.
bool ShowsExpenseChoice(const std::string& activityKind);
// What a new or re-kinded activity starts with: the norm for those that may
// choose it, documented expenses for the rest.
uint8_t DocumentedExpensesForKind(const std::string& activityKind);

// An OKVED code typed by hand (no classifier file): two digits, then up to two
// groups of one or two digits after a dot ("01", "01.1", "69.10", "01.11.11").
bool IsOkvedCodeText(const QString& text);

inline constexpr const char* kBusinessPageSection = "Доходы от предпринимательской деятельности";
inline constexpr const char* kNoOkvedMessage = "Не выбран код вида деятельности по ОКВЭД";
inline constexpr const char* kBadOkvedMessage =
    "Код ОКВЭД вводится цифрами с точками, от 2 до 8 знаков (например, 69.10)";
inline constexpr const char* kDeleteLastActivityQuestion =
    "Это последний вид деятельности. После его удаления авансовые платежи, платежи по патенту, торговый сбор, "
    "скорректированные база и налог и сведения о крестьянском (фермерском) хозяйстве будут обнулены. Удалить?";

} // namespace velmar
