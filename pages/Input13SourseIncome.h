#pragma once
// "Источник выплаты": name, ИНН, КПП and ОКТМО of a 13% source and, for a
// resident, whether standard deductions are computed at this source.
#include "pages/SourceIdentityDialog.h"

class QCheckBox;

namespace velmar {

class TfmInput13SourseIncome : public TSourceIdentityDialog {
    Q_OBJECT
public:
    // `resident`: the box "Расчет стандартных вычетов вести по этому источнику" is offered.
    TfmInput13SourseIncome(QWidget* parent, TCheckAsk ask, bool resident);

    void SetValues(const TSourceIdentity& values);
    // The values as typed; without the box the stored flag stays as it was.
    TSourceIdentity Values() const;

    QCheckBox* chbPrimaryWorkplase() const { return chbPrimaryWorkplase_; }

private:
    bool resident_;
    QCheckBox* chbPrimaryWorkplase_;
    uint8_t storedStandard_ = 0;
};

} // namespace velmar
