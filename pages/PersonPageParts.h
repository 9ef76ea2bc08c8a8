#pragma once
// Pieces both taxpayer pages build their controls from.
#include "model/DateTime.h"
#include "pages/FieldBinding.h"
#include "pages/MaskRules.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace velmar {

struct PersonProblem;
class TPageServices;
class TMaskedEdit;
class TMaskedLineEdit;
class TDateEdit;
class mTPersonInformation;

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TMaskedEdit* personEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t length);

// A date field that sends the change notification and takes no date after today.
TDateEdit* personDatePicker(QWidget* parent, const char* name);

// A text field bound so that a stored value is shown and saved back as it is.
void bindStoredText(TFieldBinding<mTPersonInformation>& binding, TMaskedLineEdit* edit,
                    std::string mTPersonInformation::*field);

// A date field: saved back only when the user changed what the field showed
// after loading, so that a stored value (a time of day, a date after today)
// is kept; an empty field stores zero, which the check reports where needed.
void bindDate(TFieldBinding<mTPersonInformation>& binding, TDateEdit* picker, TDateTime mTPersonInformation::*field);

// The page's own check: each problem in the check-message window; "Исправить"
// ends with its code, "Пропустить" goes on, "Пропустить все" ends with 0.
uint16_t askPersonProblems(TPageServices& services, const std::vector<PersonProblem>& problems);

} // namespace velmar
