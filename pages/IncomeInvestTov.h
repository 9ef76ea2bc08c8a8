#pragma once
// "Участие в инвестиционных товариществах": one operation of a partnership -
// its kind, the income, the share of expenses (the contributions when the
// taxpayer leaves), the managers' remuneration and the loss of earlier years.
#include "pages/CheckPrompt.h"
#include "pages/InputDialog.h"

class QComboBox;
class QLabel;

namespace velmar {

class TMaskedEdit;
// moc cannot read the model's headers.
struct InvestIncomeItem;

class TfmIncomeInvestTov : public TInputDialog {
    Q_OBJECT
public:
    TfmIncomeInvestTov(QWidget* parent, TCheckAsk ask);

    // Fills the dialog with a stored operation; its amounts are kept as they
    // are, whatever its kind hides.
    void SetItem(const InvestIncomeItem& item);
    // The operation as confirmed; empty amounts are 0.
    InvestIncomeItem Item() const;
    // A kind has been chosen (the page adds nothing otherwise).
    bool HasKind() const;

    QComboBox* cbIncomeCod() const { return cbIncomeCod_; }
    TMaskedEdit* meIncomeSum() const { return meIncomeSum_; }
    TMaskedEdit* meExpenseSum() const { return meExpenseSum_; }
    TMaskedEdit* meManagerSum() const { return meManagerSum_; }
    TMaskedEdit* meLossSum() const { return meLossSum_; }
    QLabel* lbExpenseSum() const { return lbExpenseSum_; }
    QLabel* lbManagerSum() const { return lbManagerSum_; }
    QLabel* lbLossSum() const { return lbLossSum_; }

protected:
    bool CanAccept() override;

private:
    void kindChanged(int index);
    void showKindFields(int32_t kind);

    TCheckAsk ask_;
    QComboBox* cbIncomeCod_;
    TMaskedEdit* meIncomeSum_;
    QLabel* lbExpenseSum_;
    TMaskedEdit* meExpenseSum_;
    QLabel* lbManagerSum_;
    TMaskedEdit* meManagerSum_;
    QLabel* lbLossSum_;
    TMaskedEdit* meLossSum_;
};

} // namespace velmar
