#include "pages/OneIncomeSourceDialog.h"

#include "pages/Formats.h"
#include "pages/IncomeControls.h"
#include "pages/MaskedEdit.h"
#include "pages/TextRules.h"

#include <QFormLayout>

namespace velmar {

TfmOneIncomeSource::TfmOneIncomeSource(QWidget* parent, TCheckAsk ask, const QString& caption, const QString& section,
                                       bool legal, uint16_t innLength)
    : TSourceIdentityDialog(parent, std::move(ask), section, QStringLiteral("Наименование источника выплаты"), legal,
                            innLength) {
    setWindowTitle(caption);
}

TMaskedEdit* TfmOneIncomeSource::AddAmount(const char* name, const QString& caption, bool wholeRoubles,
                                           uint16_t field) {
    TMaskedEdit* e = wholeRoubles ? NewMaskedEdit(this, name, edtDigital, 12) : NewMaskedEdit(this, name, edtCurrency, 12, 2);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(160);
    Form()->addRow(caption, e);
    fields_[field] = e;
    return e;
}

std::optional<Currency> TfmOneIncomeSource::AmountOf(const TMaskedEdit* edit) {
    if (IsBlankText(edit->text()))
        return std::nullopt;
    return AmountFromText(edit->text());
}

void TfmOneIncomeSource::FocusField(uint16_t field) {
    if (QWidget* w = fields_.count(field) ? fields_.at(field) : nullptr)
        w->setFocus();
}

bool TfmOneIncomeSource::CanAccept() {
    if (CheckSource() != 0)
        return false;
    const uint16_t field = AskProblems(Ask(), Section(), AmountProblems());
    if (field == 0)
        return true;
    FocusField(field);
    return false;
}

} // namespace velmar
