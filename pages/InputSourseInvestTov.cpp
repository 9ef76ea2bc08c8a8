#include "pages/InputSourseInvestTov.h"

#include "pages/FieldBinding.h"
#include "pages/IncomeControls.h"
#include "pages/InvestTovRules.h"
#include "pages/MaskedEdit.h"
#include "pages/SourceChecks.h"

#include <QFormLayout>

namespace velmar {

TfmInputSourseInvestTov::TfmInputSourseInvestTov(QWidget* parent, TCheckAsk ask)
    : TInputDialog(parent), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("TfmInputSourseInvestTov"));
    setWindowTitle(QStringLiteral("Источник выплаты"));
    auto* form = new QFormLayout;
    meSourseName_ = NewMaskedEdit(this, "meSourseName", edtNone, 1000);
    meSourseName_->setMinimumWidth(420);
    meINN_ = NewMaskedEdit(this, "meINN", edtDigital, 12);
    meKPP_ = NewMaskedEdit(this, "meKPP", edtDigital, 9);
    meOKATO_ = NewMaskedEdit(this, "meOKATO", edtDigital, 11);
    for (TMaskedEdit* e : {meINN_, meKPP_, meOKATO_})
        e->setMaximumWidth(160);
    form->addRow(QStringLiteral("Наименование инвестиционного товарищества"), meSourseName_);
    form->addRow(QStringLiteral("ИНН"), meINN_);
    form->addRow(QStringLiteral("КПП"), meKPP_);
    form->addRow(QStringLiteral("ОКТМО"), meOKATO_);
    Body()->addLayout(form);
}

// Shown as stored, so that confirming an untouched dialog keeps every value.
void TfmInputSourseInvestTov::SetValues(const TSourceIdentity& v) {
    meSourseName_->ShowStoredText(QString::fromStdString(v.SourceName));
    meINN_->ShowStoredText(QString::fromStdString(v.SourceINN));
    meKPP_->ShowStoredText(QString::fromStdString(v.SourceKPP));
    meOKATO_->ShowStoredText(QString::fromStdString(v.SourceOKTMO));
}

TSourceIdentity TfmInputSourseInvestTov::Values() const {
    TSourceIdentity v;
    v.SourceName = binding::text(meSourseName_);
    v.SourceINN = binding::text(meINN_);
    v.SourceKPP = binding::text(meKPP_);
    v.SourceOKTMO = binding::text(meOKATO_);
    return v;
}

bool TfmInputSourseInvestTov::CanAccept() {
    const uint16_t field = CheckIncomeSource(ask_, QString::fromUtf8(kInvestSourceSection), meSourseName_->text(), true,
                                             meOKATO_->text(), meKPP_->text(), meINN_->text());
    TMaskedEdit* const fields[] = {meSourseName_, meINN_, meKPP_, meOKATO_};
    if (field >= kSourceName && field <= kSourceOKTMO) {
        fields[field - 1]->setFocus();
        return false;
    }
    return true;
}

} // namespace velmar
