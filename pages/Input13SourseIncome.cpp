#include "pages/Input13SourseIncome.h"

#include "pages/FieldBinding.h"
#include "pages/IncomeControls.h"
#include "pages/MaskedEdit.h"
#include "pages/SourceChecks.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace velmar {

TfmInput13SourseIncome::TfmInput13SourseIncome(QWidget* parent, TCheckAsk ask, bool resident)
    : TInputDialog(parent), ask_(std::move(ask)), resident_(resident) {
    setObjectName(QStringLiteral("TfmInput13SourseIncome"));
    setWindowTitle(QStringLiteral("Источник выплаты"));
    auto* form = new QFormLayout;
    auto edit = [this](const char* name, TEditTypeControlEnum type, uint16_t length) {
        return NewMaskedEdit(this, name, type, length);
    };
    meSourseName_ = edit("meSourseName", edtNone, 1000);
    meSourseName_->setMinimumWidth(420);
    meINN_ = edit("meINN", edtDigital, 12);
    meKPP_ = edit("meKPP", edtDigital, 9);
    meOKATO_ = edit("meOKATO", edtDigital, 11);
    for (TMaskedEdit* e : {meINN_, meKPP_, meOKATO_})
        e->setMaximumWidth(160);
    form->addRow(QStringLiteral("Наименование источника выплаты"), meSourseName_);
    form->addRow(QStringLiteral("ИНН"), meINN_);
    form->addRow(QStringLiteral("КПП"), meKPP_);
    form->addRow(QStringLiteral("ОКТМО"), meOKATO_);
    chbPrimaryWorkplase_ =
        new QCheckBox(QStringLiteral("Расчет стандартных вычетов вести по этому источнику"), this);
    chbPrimaryWorkplase_->setObjectName(QStringLiteral("chbPrimaryWorkplase"));
    chbPrimaryWorkplase_->setVisible(resident);
    form->addRow(chbPrimaryWorkplase_);
    Body()->addLayout(form);
}

void TfmInput13SourseIncome::SetValues(const TSourceIdentity& v) {
    binding::setText(meSourseName_, v.SourceName);
    binding::setText(meINN_, v.SourceINN);
    binding::setText(meKPP_, v.SourceKPP);
    binding::setText(meOKATO_, v.SourceOKTMO);
    chbPrimaryWorkplase_->setChecked(v.StandardBySource != 0);
    storedStandard_ = v.StandardBySource;
}

TSourceIdentity TfmInput13SourseIncome::Values() const {
    TSourceIdentity v;
    v.SourceName = binding::text(meSourseName_);
    v.SourceINN = binding::text(meINN_);
    v.SourceKPP = binding::text(meKPP_);
    v.SourceOKTMO = binding::text(meOKATO_);
    // Without the box (a non-resident) the stored flag stays as it was.
    v.StandardBySource = resident_ ? (chbPrimaryWorkplase_->isChecked() ? 1 : 0) : storedStandard_;
    return v;
}

bool TfmInput13SourseIncome::CanAccept() {
    const uint16_t field = CheckIncomeSource(ask_, QStringLiteral("Доходы, облагаемые по ставке 13%"),
                                             meSourseName_->text(), true, meOKATO_->text(), meKPP_->text(),
                                             meINN_->text());
    TMaskedEdit* const fields[] = {meSourseName_, meINN_, meKPP_, meOKATO_};
    if (field >= kSourceName && field <= kSourceOKTMO) {
        fields[field - 1]->setFocus();
        return false;
    }
    return true;
}

} // namespace velmar
