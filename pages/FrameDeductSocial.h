#pragma once
// Inner page 0 of "Вычеты" (the check's page 9): standard deductions with
// their month tables, social deductions with the children's education, and
// the pension and insurance contracts. Problem code 1 leads to the social
// deductions, 2 to the standard ones.
#include "pages/FieldBinding.h"
#include "pages/ThinkingFrame.h"
#ifndef Q_MOC_RUN
#include "pages/RecordTableModel.h"
#endif

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableView;

namespace velmar {

class TMaskedEdit;
class TMonthGrid;
class TLiveResultBox;

class TfrDeductSocial : public TThinkingFrame {
    Q_OBJECT
public:
    TfrDeductSocial(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    uint16_t CheckData() override { return 0; }
    void FocusError(uint16_t code) override;

    // The dialogs on a copy of one record; tests put an edit function in
    // place of the user.
    using PensEditor = std::function<bool(mTPens&)>;
    using AmountEditor = std::function<bool(Currency&)>;
    void SetPensEditor(PensEditor editor) { pensEditor_ = std::move(editor); }
    void SetChildEducationEditor(AmountEditor editor) { educationEditor_ = std::move(editor); }
    void AddPens();
    void EditPens();
    void DeletePens();
    void AddChildEducation();
    void EditChildEducation();
    void DeleteChildEducation();

    TLiveResultBox* LiveResult() const { return liveResult_; }

private:
    QWidget* buildStandard(QWidget* parent);
    QWidget* buildSocial(QWidget* parent);
    void bindStandard();
    void bindSocial();
    void saveInto(mTDeclaration& d) const;
    void changed();
    void updateView();
    void watch(QWidget* control);

    // Standard
    QGroupBox* gbStandard_;
    QCheckBox* chbStandardGranted_;
    QWidget* standardBody_;
    QRadioButton *rb103_, *rb104_, *rb105_, *rbCodeByMonth_;
    QRadioButton *rbParentBoth_, *rbParentSingle_, *rbParentByMonth_;
    TMonthGrid *codeByMonth_, *statusByMonth_;
    struct ChildGroup {
        TMaskedEdit* count;
        QCheckBox* byMonth;
        TMonthGrid* months;
    };
    std::array<ChildGroup, 3> children_{}; // first and second, third and later, disabled
    QCheckBox* chbHasMonthly_;
    QWidget* monthlyTable_;
    std::array<TMaskedEdit*, 12> meMonthIncome_{}, meMonthExpense_{};
    std::array<QCheckBox*, 12> chbMonthFlag_{};

    // Social
    QGroupBox* gbSocial_;
    QCheckBox* chbSocialGranted_;
    QWidget* socialBody_;
    TMaskedEdit *meCharity_, *meSelfEducation_, *meMedical_, *meExpensiveMedical_, *meInsurance_, *meAdditional_;
    QTableView *lvChildEducation_, *lvPens_;

    QScrollArea* scroll_;
    TLiveResultBox* liveResult_;
    TRecordTableModel<Currency, TValueRecords<Currency>>* education_;
    TRecordTableModel<mTPens, TOwnedRecords<mTPens>>* pensions_;
    TFieldBinding<mTStandartDeduct> standard_;
    TFieldBinding<mTSocialDeduct> social_;
    PensEditor pensEditor_;
    AmountEditor educationEditor_;
    bool built_ = false;
};

} // namespace velmar
