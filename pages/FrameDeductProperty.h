#pragma once
// Inner page 1 of "Вычеты" (the check's page 10): the property deduction for
// buying or building housing with its objects, and the losses of earlier
// years on securities and derivatives. Below them, what the return gives now.
// The whole-return check names an object by its position in the list.
#include "pages/FieldBinding.h"
#include "pages/ListFrame.h"
#ifndef Q_MOC_RUN
#include "pages/RecordTableModel.h"
#endif

class QCheckBox;
class QPushButton;
class QTableView;

namespace velmar {

class TMaskedEdit;
class TLiveResultBox;

class TfrDeductProperty : public TListFrame {
    Q_OBJECT
public:
    TfrDeductProperty(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    uint16_t CheckData() override { return 0; }

    // The object dialog on a copy of the record; "Да" hands it back. Tests
    // drive these with an edit function in place of the user.
    using ObjectEditor = std::function<bool(mTConstructionDeductObj&)>;
    void SetObjectEditor(ObjectEditor editor) { editor_ = std::move(editor); }
    void AddObject();
    void EditObject();
    void DeleteObject();

    TLiveResultBox* LiveResult() const { return liveResult_; }

private:
    void saveInto(mTDeclaration& d) const;
    void changed();
    void updateLiveResult();
    void updateEnabled();
    bool runEditor(mTConstructionDeductObj& object);

    QCheckBox* chbGranted_;
    QWidget* propertyBody_;
    TMaskedEdit *meCarriedMain_, *meCarriedInterest_, *mePriorMain_, *mePriorInterest_, *meAgentMain_,
        *meAgentInterest_;
    QTableView* lvObjects_;
    QPushButton *bnAdd_, *bnEdit_, *bnDelete_;
    std::vector<TMaskedEdit*> meLossCB_, meLossFISS_; // by index: 0 is 2014, 1..9 are 2005..2013
    TLiveResultBox* liveResult_;

    TRecordTableModel<mTConstructionDeductObj, TOwnedRecords<mTConstructionDeductObj>>* objects_;
    TFieldBinding<mTConstructionDeduct> property_;
    TFieldBinding<mTCBDeduct> securities_;
    ObjectEditor editor_;
};

} // namespace velmar
