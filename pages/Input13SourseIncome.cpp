#include "pages/Input13SourseIncome.h"

#include <QCheckBox>
#include <QFormLayout>

namespace velmar {

TfmInput13SourseIncome::TfmInput13SourseIncome(QWidget* parent, TCheckAsk ask, bool resident)
    : TSourceIdentityDialog(parent, std::move(ask), QStringLiteral("Доходы, облагаемые по ставке 13%"),
                            QStringLiteral("Наименование источника выплаты")),
      resident_(resident) {
    setObjectName(QStringLiteral("TfmInput13SourseIncome"));
    chbPrimaryWorkplase_ =
        new QCheckBox(QStringLiteral("Расчет стандартных вычетов вести по этому источнику"), this);
    chbPrimaryWorkplase_->setObjectName(QStringLiteral("chbPrimaryWorkplase"));
    chbPrimaryWorkplase_->setVisible(resident);
    Form()->addRow(chbPrimaryWorkplase_);
}

void TfmInput13SourseIncome::SetValues(const TSourceIdentity& v) {
    SetIdentity(v);
    chbPrimaryWorkplase_->setChecked(v.StandardBySource != 0);
    storedStandard_ = v.StandardBySource;
}

TSourceIdentity TfmInput13SourseIncome::Values() const {
    TSourceIdentity v = Identity();
    v.StandardBySource = resident_ ? (chbPrimaryWorkplase_->isChecked() ? 1 : 0) : storedStandard_;
    return v;
}

} // namespace velmar
