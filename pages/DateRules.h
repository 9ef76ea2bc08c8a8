#pragma once
// Key and text rules of the date fields ("dd.mm.yyyy"), kept as plain
// functions: the widget calls them, the tests feed them tables. The dots are
// put in as the digits come, a day or month typed as one digit and a dot is
// padded ("5." -> "05."), and typing over a full section overwrites it. A
// date that does not exist or lies outside the field's range is refused at
// the key that would complete it, with the reason; nothing is ever moved to
// another date.
#include "pages/MaskRules.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace velmar {

struct DateRange {
    QDate minimum; // null: no lower bound
    QDate maximum; // null: no upper bound
};

struct DateKeyResult {
    FieldState state;
    QString refusal; // empty when the key was taken
};

// One typed character (or backspace) with the caret at `state.caret`; any
// selection has already been taken out of `state.text`.
DateKeyResult typeDateKey(const DateRange& range, FieldState state, QChar ch);
FieldState typeDateKeys(const DateRange& range, FieldState state, QStringView keys);

// The date a complete "dd.mm.yyyy" text names; a null date for an empty,
// half-typed or impossible text.
QDate dateOfText(QStringView text);
QString textOfDate(const QDate& date);

// Why a text put into the field as a whole (pasted, dropped) cannot stay
// there; empty when it can: empty, half typed, or a whole date within range.
QString dateTextRefusal(const DateRange& range, const QString& text);

} // namespace velmar
