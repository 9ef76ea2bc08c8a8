#pragma once
// "Инвест. товарищества": the investment partnerships the taxpayer takes part
// in (the sources), the selected one's operations with their amounts, and its
// totals (tax withheld, taxable income, tax calculated).
#ifndef Q_MOC_RUN
#include "pages/FieldBinding.h"
#include "pages/RecordTableModel.h"
#endif
#include "pages/ListFrame.h"

#include <optional>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace velmar {

class TMaskedEdit;
class TfmIncomeInvestTov;
struct TSourceIdentity;

using TInvestSourceModel = TRecordTableModel<mTInvestTov>;
using TInvestOperationModel = TRecordTableModel<InvestIncomeItem, IncomeList<InvestIncomeItem>&>;

class TfrInvestTov : public TListFrame {
    Q_OBJECT
public:
    TfrInvestTov(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    // The page never refuses to be left; the whole-return check looks at the
    // partnerships itself.
    uint16_t CheckData() override { return 0; }
    // The whole-return check names a partnership by its position.
    void FocusError(uint16_t code) override;

    // The page's actions (buttons, double click, Enter).
    void AddSource();
    void EditSource();
    void DeleteSource();
    void AddIncome();
    void EditIncome();
    void DeleteIncome();

    // The partnership shown and the operation selected; -1 for none.
    int CurrentSource() const { return currentSource_; }
    int CurrentIncome() const;
    QTreeView* lvSourseIncomeInfo() const { return lvSourseIncomeInfo_; }
    QTreeView* lvIncome() const { return lvIncome_; }
    QLabel* pnlItogIncomeSum() const { return pnlItogIncomeSum_; }
    TMaskedEdit* meHoldSum() const { return meHoldSum_; }
    TMaskedEdit* meObl() const { return meObl_; }
    TMaskedEdit* meTaxIsch() const { return meTaxIsch_; }

private:
    void build();
    void bindControls();
    RecordList<mTInvestTov>& Sources() const;
    void sourceChanged(const QModelIndex& current);
    void showSource(int row);
    void saveTotals(int row);
    void showTotal();
    void enableControls(bool enabled);
    void selectIncome(int row);
    int runDialog(QDialog& dialog);
    std::optional<TSourceIdentity> askSource(const std::optional<TSourceIdentity>& preset);
    bool totalFits(Currency added, Currency removed);

    TInvestSourceModel* sources_ = nullptr;
    TInvestOperationModel* incomes_ = nullptr;
    mTInvestTov noSource_; // the operation list shows it while no partnership is shown
    int currentSource_ = -1;
    bool deleting_ = false;

    QTreeView* lvSourseIncomeInfo_ = nullptr;
    QPushButton *bnAddSource_ = nullptr, *bnEditSource_ = nullptr, *bnDeleteSource_ = nullptr;
    QTreeView* lvIncome_ = nullptr;
    QPushButton *bnAddIncome_ = nullptr, *bnEditIncome_ = nullptr, *bnDeleteIncome_ = nullptr;
    QGroupBox* gbItog_ = nullptr;
    QLabel* pnlItogIncomeSum_ = nullptr;
    TMaskedEdit *meHoldSum_ = nullptr, *meObl_ = nullptr, *meTaxIsch_ = nullptr;

    TFieldBinding<mTInvestTov> totals_;
};

} // namespace velmar
