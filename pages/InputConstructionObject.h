#pragma once
// One object of the property deduction: what it is, how it is owned, who
// claims, its address, the dates that decide the limit and the file, the
// share and the amounts. Works on a copy; "Да" hands the copy back.
// moc cannot parse the model headers.
#ifndef Q_MOC_RUN
#include "model/DeductionClasses.h"
#endif
#include "pages/InputDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velmar {

class TDateEdit;

class TMaskedEdit;

class TfmConstructionObject : public TInputDialog {
    Q_OBJECT
public:
    TfmConstructionObject(QWidget* parent, const mTConstructionDeductObj& object);

    // The object as the dialog now shows it.
    mTConstructionDeductObj Object() const;

private:
    void updateView();

    mTConstructionDeductObj original_;
    QComboBox *cbObjectKind_, *cbOwnershipKind_, *cbTaxpayerSign_;
    TMaskedEdit *mePostIndex_, *meRegion_, *meDistrict_, *meCity_, *meLocality_, *meStreet_, *meHouse_, *meBuilding_,
        *meFlat_;
    QPushButton* bnRegion_;
    QCheckBox* chbAct_;
    QLabel *lbActDate_, *lbRegDate_, *lbLandDate_, *lbApplicationDate_, *lbShare_;
    TDateEdit *dtActDate_, *dtRegDate_, *dtLandDate_, *dtApplicationDate_;
    TMaskedEdit *meStartYear_, *meShareNumerator_, *meShareDenominator_;
    QWidget* shareRow_;
    QCheckBox* chbPensioner_;
    TMaskedEdit *meExpenses_, *meInterest_;
};

} // namespace velmar
