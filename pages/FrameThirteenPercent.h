#pragma once
// Income at 13% entered source by source as the agents' income certificates
// show it: the sources on the left, the selected source's income lines and
// the certificate's totals on the right. The same page serves the first page
// of a non-resident's return (30%), and with other lists the non-resident
// 13% page.
#ifndef Q_MOC_RUN
#include "pages/FieldBinding.h"
#include "pages/IncomeRules.h"
#include "pages/RecordTableModel.h"
#endif
#include "pages/ListFrame.h"

class QDialog;
class QGroupBox;
class QLabel;
class QSplitter;
class QToolButton;
class QTreeView;

namespace velmar {

class TMaskedEdit;
class TfmInput13Income;

using TSourceModel = TRecordTableModel<mTThirteenPercent>;
using TIncomeItemModel = TRecordTableModel<mTSourseIncome, IncomeList<mTSourseIncome>&>;

class TfrThirteenPercent : public TListFrame {
    Q_OBJECT
public:
    // The 13% page of a resident, or of a non-resident (`Sources13` in
    // non-resident mode), as the return's kind says.
    TfrThirteenPercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    uint16_t CheckData() override;

    // The page's actions (buttons, double click, Enter).
    void AddSource();
    void EditSource();
    void DeleteSource();
    void AddIncome();
    void EditIncome();
    void DeleteIncome();
    void RepeatIncome();

    TIncomeItemMode Mode() const { return mode_; }
    int CurrentSource() const { return currentSource_; }
    int CurrentIncome() const;
    QTreeView* lvSources() const { return lvSources_; }
    QTreeView* lvIncomes() const { return lvIncomes_; }
    TSourceModel* SourceModel() const { return sources_; }
    TIncomeItemModel* IncomeModel() const { return incomes_; }
    QLabel* pnlItogIncomeSum() const { return pnlItogIncomeSum_; }
    TMaskedEdit* meObl() const { return meObl_; }
    TMaskedEdit* meTaxIsch() const { return meTaxIsch_; }
    TMaskedEdit* meHoldSum() const { return meHoldSum_; }
    TMaskedEdit* meA25() const { return meA25_; }
    TMaskedEdit* meFerm() const { return meFerm_; }
    QGroupBox* gbForeigner() const { return gbForeigner_; }
    QGroupBox* gbFerm() const { return gbFerm_; }
    QSplitter* Splitter() const { return splitter_; }

protected:
    TfrThirteenPercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services,
                       TIncomeItemMode mode);
    RecordList<mTThirteenPercent>& Sources() const;
    // The check of the sources before the page is left; the non-resident 13%
    // page has none.
    bool checksSources_ = true;

private:
    void build();
    void bindControls();
    void load();
    void sourceChanged(const QModelIndex& current, const QModelIndex& previous);
    void showSource(int row);
    void saveTotals(int row);
    void showTotal();
    void enableItemControls(bool enabled);
    void updateFarmGroup();
    void selectIncome(int row);
    void selectSource(int row);
    TfmInput13Income* newIncomeDialog();
    int runDialog(QDialog& dialog);

    TIncomeItemMode mode_;
    TSourceModel* sources_ = nullptr;
    TIncomeItemModel* incomes_ = nullptr;
    mTThirteenPercent noSource_; // the item list shows it while no source is selected
    int currentSource_ = -1;
    bool deleting_ = false;

    QSplitter* splitter_ = nullptr;
    QTreeView* lvSources_ = nullptr;
    QTreeView* lvIncomes_ = nullptr;
    QToolButton *bnAddSource_, *bnDeleteSource_, *bnEditSource_;
    QToolButton *bnAddIncome_, *bnDeleteIncome_, *bnEditIncome_, *bnRepeatIncome_;
    QGroupBox* gbItog_ = nullptr;
    QLabel* pnlItogIncomeSum_ = nullptr;
    TMaskedEdit *meObl_, *meTaxIsch_, *meHoldSum_;
    QGroupBox* gbForeigner_ = nullptr;
    TMaskedEdit* meA25_ = nullptr;
    QGroupBox* gbFerm_ = nullptr;
    TMaskedEdit* meFerm_ = nullptr;

    TFieldBinding<mTThirteenPercent> totals_;
    TFieldBinding<mTDeclaration> pageFields_;
};

// "Доходы нерезидентов, высококвалифицированных специалистов": the 13% page
// over `Sources13NR`, with the codes a non-resident taxed at 13% may have.
class TTfrThirteenPercentNR : public TfrThirteenPercent {
    Q_OBJECT
public:
    TTfrThirteenPercentNR(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);
};

} // namespace velmar
