#include "pages/OneIncomeSourceDialog.h"

#include "pages/Formats.h"
#include "pages/IncomeControls.h"
#include "pages/MaskedEdit.h"
#include "pages/SourceChecks.h"
#include "pages/TextRules.h"

#include <QFormLayout>

namespace velmar {

TfmOneIncomeSource::TfmOneIncomeSource(QWidget* parent, TCheckAsk ask, const QString& caption, const QString& section,
                                       bool legal, uint16_t innLength)
    : TInputDialog(parent), ask_(std::move(ask)), section_(section), legal_(legal) {
    setWindowTitle(caption);
    form_ = new QFormLayout;
    meSourseName_ = NewMaskedEdit(this, "meSourseName", edtNone, 1000);
    meSourseName_->setMinimumWidth(420);
    meINN_ = NewMaskedEdit(this, "meINN", edtDigital, innLength);
    meKPP_ = NewMaskedEdit(this, "meKPP", edtDigital, 9);
    meOKATO_ = NewMaskedEdit(this, "meOKATO", edtDigital, 11);
    for (TMaskedEdit* e : {meINN_, meKPP_, meOKATO_})
        e->setMaximumWidth(160);
    form_->addRow(QStringLiteral("Наименование источника выплаты"), meSourseName_);
    form_->addRow(QStringLiteral("ИНН"), meINN_);
    form_->addRow(QStringLiteral("КПП"), meKPP_);
    form_->addRow(QStringLiteral("ОКТМО"), meOKATO_);
    fields_ = {{kSourceName, meSourseName_}, {kSourceINN, meINN_}, {kSourceKPP, meKPP_}, {kSourceOKTMO, meOKATO_}};
    Body()->addLayout(form_);
}

TMaskedEdit* TfmOneIncomeSource::AddAmount(const char* name, const QString& caption, bool wholeRoubles,
                                           uint16_t field) {
    TMaskedEdit* e = wholeRoubles ? NewMaskedEdit(this, name, edtDigital, 12) : NewMaskedEdit(this, name, edtCurrency, 12, 2);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(160);
    form_->addRow(caption, e);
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
    const uint16_t source =
        legal_ ? CheckLegalIncomeSource(ask_, section_, meSourseName_->text(), meOKATO_->text(), meKPP_->text(),
                                        meINN_->text())
               : CheckIncomeSource(ask_, section_, meSourseName_->text(), true, meOKATO_->text(), meKPP_->text(),
                                   meINN_->text());
    if (source != kSourceOk) {
        FocusField(source);
        return false;
    }
    const uint16_t field = AskProblems(ask_, section_, AmountProblems());
    if (field == 0)
        return true;
    FocusField(field);
    return false;
}

} // namespace velmar
