#pragma once
// "Источник выплаты": name, ИНН, КПП and ОКТМО of a 13% source and, for a
// resident, whether standard deductions are computed at this source.
#include "pages/CheckPrompt.h"
#include "pages/InputDialog.h"

#include <string>

class QCheckBox;

namespace velmar {

class TMaskedEdit;

// What the dialog edits of a source.
struct TSourceIdentity {
    std::string SourceName;
    std::string SourceINN;
    std::string SourceKPP;
    std::string SourceOKTMO;
    uint8_t StandardBySource = 0;
};

class TfmInput13SourseIncome : public TInputDialog {
    Q_OBJECT
public:
    // `resident`: the box "Расчет стандартных вычетов вести по этому источнику" is offered.
    TfmInput13SourseIncome(QWidget* parent, TCheckAsk ask, bool resident);

    void SetValues(const TSourceIdentity& values);
    // The values as typed; `StandardBySource` is 0 when the box is not offered.
    TSourceIdentity Values() const;

    TMaskedEdit* meSourseName() const { return meSourseName_; }
    TMaskedEdit* meINN() const { return meINN_; }
    TMaskedEdit* meKPP() const { return meKPP_; }
    TMaskedEdit* meOKATO() const { return meOKATO_; }
    QCheckBox* chbPrimaryWorkplase() const { return chbPrimaryWorkplase_; }

protected:
    bool CanAccept() override;

private:
    TCheckAsk ask_;
    bool resident_;
    TMaskedEdit* meSourseName_;
    TMaskedEdit* meINN_;
    TMaskedEdit* meKPP_;
    TMaskedEdit* meOKATO_;
    QCheckBox* chbPrimaryWorkplase_;
    uint8_t storedStandard_ = 0;
};

} // namespace velmar
