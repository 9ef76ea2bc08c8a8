#pragma once
// Controls the deduction pages and dialogs share: amount fields, drop-down
// lists of codes, date fields that keep a loaded value exactly, the twelve
// months, and the box with the live result.
// moc cannot parse the model headers.
#ifndef Q_MOC_RUN
#include "model/DateTime.h"
#include "pages/DeductRules.h"
#endif

#include <QDate>
#include <QGroupBox>
#include <QWidget>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;

namespace velmar {

class TMaskedEdit;
class TDateEdit;

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// An amount in roubles and kopecks, right-aligned.
TMaskedEdit* NewAmountEdit(QWidget* parent, const char* name, int width = 130);
// A whole number of at most `digits` digits.
TMaskedEdit* NewNumberEdit(QWidget* parent, const char* name, int digits, int width);

// A drop-down list of codes; `noneCaption` adds code 0 first when not empty.
QComboBox* NewCodeCombo(QWidget* parent, const char* name, const std::vector<TCodeCaption>& choices,
                        const QString& noneCaption = {});
// Selects a stored code; a code the list lacks is added as "код N", so that
// it is shown and saved back unchanged.
void SetComboCode(QComboBox* combo, int32_t code);
int32_t ComboCode(const QComboBox* combo);

// A date field. `LoadDate` remembers the stored value (zero shows an empty
// field); `SavedDate` gives it back exactly (time of day, or a value the
// field would not take typed) unless the user changed the date.
TDateEdit* NewDateEdit(QWidget* parent, const char* name);
void LoadDate(TDateEdit* edit, TDateTime value);
TDateTime SavedDate(const TDateEdit* edit);

// The twelve months, six to a row, each with its short name above its control.
class TMonthGrid : public QWidget {
    Q_OBJECT
public:
    // `make` builds the control of month 1..12.
    TMonthGrid(QWidget* parent, const std::function<QWidget*(QWidget* parent, int month)>& make);
    QWidget* Cell(int month) const { return cells_.at(static_cast<size_t>(month - 1)); }

private:
    std::vector<QWidget*> cells_;
};

// What the return gives now: the tax to pay or refund and a line of the page's own.
class TLiveResultBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TLiveResultBox(QWidget* parent);
    void Show(const QString& tax, const QString& detail);
    QLabel* TaxLabel() const { return tax_; }
    QLabel* DetailLabel() const { return detail_; }

private:
    QLabel* tax_;
    QLabel* detail_;
};

} // namespace velmar
