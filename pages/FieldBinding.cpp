#include "pages/FieldBinding.h"

#include "model/Currency.h"
#include "pages/Formats.h"
#include "pages/TextRules.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace velmar::binding {

void setText(QLineEdit* edit, const std::string& value) { edit->setText(QString::fromStdString(value)); }

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

void setNumber(QLineEdit* edit, int32_t value) { edit->setText(QString::number(value)); }

int32_t number(const QLineEdit* edit) { return TrimmedText(edit->text()).toInt(); }

void setAmount(QLineEdit* edit, Currency value) { edit->setText(AmountToText(value)); }

bool amount(const QLineEdit* edit, Currency& value) {
    const std::optional<Currency> shown = AmountFromText(edit->text());
    if (shown)
        value = *shown;
    return shown.has_value();
}

void setChecked(QAbstractButton* button, bool checked) { button->setChecked(checked); }

bool checked(const QAbstractButton* button) { return button->isChecked(); }

} // namespace velmar::binding
