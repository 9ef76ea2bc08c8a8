#pragma once
// Controls the income dialogs and pages share: a masked field, a code shown
// in a sunken panel with its "..." button, and the code dictionary dialogs
// opened from that button.
#include "dicts/IncomeDict.h"
#include "pages/MaskRules.h"

#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace velmar {

class TMaskedEdit;

TMaskedEdit* NewMaskedEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t whole,
                           uint16_t fraction = 0);
// An amount in roubles and kopecks, right-aligned, of the income dialogs.
TMaskedEdit* NewIncomeAmountEdit(QWidget* parent, const char* name);
QLabel* NewCodePanel(QWidget* parent, const char* name);
// "..." with the hint "Выбрать код из справочника".
QPushButton* NewCodeButton(QWidget* parent, const char* name);

// The income and deduction code dialogs; the choice, or nullopt when cancelled.
std::optional<IncomeCodeChoice> ChooseIncomeCode(QWidget* parent, const IncomeDict& dict, const std::string& current,
                                                 const std::string& rateFilter, bool nonResidentOnly);
std::optional<DeductionCodeEntry> ChooseDeductionCode(QWidget* parent, const IncomeDict& dict,
                                                      const std::string& incomeCode, const std::string& current,
                                                      bool resident);

} // namespace velmar
