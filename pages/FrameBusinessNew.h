#pragma once
// "Предприниматели": the kinds of business activity with their income and
// expenses, and the yearly amounts of the business (advance payments,
// corrected base and tax, patent payments, trade levy, the peasant farm).
#include "pages/FieldBinding.h"
#include "pages/ListFrame.h"
#include "pages/RecordTableModelFwd.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeView;
class QWidget;

namespace velmar {

class TMaskedEdit;
class TUpDown;
class mTBusinessNew;

class TfrBusinessNew : public TListFrame {
    Q_OBJECT
public:
    TfrBusinessNew(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    // The page's own walk over the activities; the position of the last
    // activity answered with "Исправить", or 0.
    uint16_t CheckData() override;
    void FocusError(uint16_t code) override;

    void AddActivity();
    void EditActivity();
    void DeleteActivity();

    int ShownRecord() const { return shown_; }

private:
    void buildControls();
    void bindControls();
    void currentRowChanged(int row);
    void storeShown();
    void showRecord(int row);
    void enableControls(bool enabled, bool clearWhenDisabled = true);
    void enableFarm();
    void showExpenseChoice(const std::string& kind);
    void expensesClicked();
    void applyExpensePanels();

    TRecordTableModel<mTBusinessNew>* model_ = nullptr;
    QTreeView* lvSourseIncomeInfo_ = nullptr;
    QPushButton *bnAdd_ = nullptr, *bnEdit_ = nullptr, *bnDelete_ = nullptr;
    TMaskedEdit* MaskedEdit1_ = nullptr;
    QCheckBox* chbIsConfirmedExpensies_ = nullptr;
    QWidget *Panel6_ = nullptr, *Panel4_ = nullptr;
    TMaskedEdit* expenses_[6] = {};
    QLabel* Panel5_ = nullptr;
    TMaskedEdit *meActualPrepayment_ = nullptr, *meNachPrepayment_ = nullptr, *meCorIncome_ = nullptr,
                *meCorExpense_ = nullptr, *mePatentPayment_ = nullptr, *meTradeTax_ = nullptr;
    QCheckBox* cbIsFH_ = nullptr;
    TMaskedEdit *meBeginninFH_ = nullptr, *meFHSum_ = nullptr;
    TUpDown* updBeginningUsePrivilegeDate_ = nullptr;
    QLabel *lbBeginninFH_ = nullptr, *lbFHSum_ = nullptr;
    QWidget* details_ = nullptr;
    QWidget* yearly_ = nullptr;

    TFieldBinding<mTBusinessNew> recordBinding_;
    TFieldBinding<mTDeclaration> yearlyBinding_;
    int shown_ = -1;
    bool filling_ = false;
    bool deleting_ = false;
};

} // namespace velmar
