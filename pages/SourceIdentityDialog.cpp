#include "pages/SourceIdentityDialog.h"

#include "model/StavClasses.h"
#include "pages/FieldBinding.h"
#include "pages/IncomeControls.h"
#include "pages/MaskedEdit.h"
#include "pages/SourceChecks.h"
#include "pages/TextRules.h"

#include <QFormLayout>

namespace velmar {

TSourceIdentity IdentityOf(const mTSourseIncomeInfo& source) {
    return {source.SourceName, source.SourceINN, source.SourceKPP, source.SourceOKTMO, 0};
}

void ApplyIdentity(const TSourceIdentity& values, mTSourseIncomeInfo& source) {
    source.SourceName = values.SourceName;
    source.SourceINN = values.SourceINN;
    source.SourceKPP = values.SourceKPP;
    source.SourceOKTMO = values.SourceOKTMO;
}

bool HasSourceName(const TSourceIdentity& values) { return !IsBlankText(QString::fromStdString(values.SourceName)); }

TSourceIdentityDialog::TSourceIdentityDialog(QWidget* parent, TCheckAsk ask, QString section,
                                             const QString& nameCaption, bool legal, uint16_t innLength)
    : TInputDialog(parent), ask_(std::move(ask)), section_(std::move(section)), legal_(legal),
      form_(new QFormLayout) {
    setWindowTitle(QStringLiteral("Источник выплаты"));
    meSourseName_ = NewMaskedEdit(this, "meSourseName", edtNone, 1000);
    meSourseName_->setMinimumWidth(420);
    meINN_ = NewMaskedEdit(this, "meINN", edtDigital, innLength);
    meKPP_ = NewMaskedEdit(this, "meKPP", edtDigital, 9);
    meOKATO_ = NewMaskedEdit(this, "meOKATO", edtDigital, 11);
    for (TMaskedEdit* e : {meINN_, meKPP_, meOKATO_})
        e->setMaximumWidth(160);
    form_->addRow(nameCaption, meSourseName_);
    form_->addRow(QStringLiteral("ИНН"), meINN_);
    form_->addRow(QStringLiteral("КПП"), meKPP_);
    form_->addRow(QStringLiteral("ОКТМО"), meOKATO_);
    Body()->addLayout(form_);
}

void TSourceIdentityDialog::SetIdentity(const TSourceIdentity& v) {
    meSourseName_->ShowStoredText(QString::fromStdString(v.SourceName));
    meINN_->ShowStoredText(QString::fromStdString(v.SourceINN));
    meKPP_->ShowStoredText(QString::fromStdString(v.SourceKPP));
    meOKATO_->ShowStoredText(QString::fromStdString(v.SourceOKTMO));
}

TSourceIdentity TSourceIdentityDialog::Identity() const {
    TSourceIdentity v;
    v.SourceName = binding::text(meSourseName_);
    v.SourceINN = binding::text(meINN_);
    v.SourceKPP = binding::text(meKPP_);
    v.SourceOKTMO = binding::text(meOKATO_);
    return v;
}

uint16_t TSourceIdentityDialog::CheckSource() {
    const uint16_t field =
        legal_ ? CheckLegalIncomeSource(ask_, section_, meSourseName_->text(), meOKATO_->text(), meKPP_->text(),
                                        meINN_->text())
               : CheckIncomeSource(ask_, section_, meSourseName_->text(), true, meOKATO_->text(), meKPP_->text(),
                                   meINN_->text());
    TMaskedEdit* const fields[] = {meSourseName_, meINN_, meKPP_, meOKATO_};
    if (field >= kSourceName && field <= kSourceOKTMO) {
        fields[field - 1]->setFocus();
        return field;
    }
    return 0;
}

} // namespace velmar
