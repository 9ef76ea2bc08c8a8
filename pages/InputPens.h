#pragma once
// The dialogs of the social-deductions page: one pension or insurance
// contract, and the amount paid for one child's education. Each works on a
// copy; "Да" hands it back.
// moc cannot parse the model headers.
#ifndef Q_MOC_RUN
#include "model/DeductionClasses.h"
#endif
#include "pages/InputDialog.h"

class QComboBox;

namespace velmar {

class TDateEdit;

class TMaskedEdit;

class TfmPens : public TInputDialog {
    Q_OBJECT
public:
    TfmPens(QWidget* parent, const mTPens& contract);
    mTPens Contract() const;

private:
    mTPens original_;
    QComboBox* cbKind_;
    TMaskedEdit *meOrgName_, *meOrgINN_, *meOrgKPP_, *meNumber_;
    TDateEdit* dtContract_;
    TMaskedEdit *meContribution_, *meToDeduct_, *meAgent_;
};

class TfmChildEducation : public TInputDialog {
    Q_OBJECT
public:
    TfmChildEducation(QWidget* parent, Currency amount);
    Currency Amount() const;

private:
    Currency original_;
    TMaskedEdit* meAmount_;
};

} // namespace velmar
