#pragma once
// "Доход": a 35% source - its income code and amount, a deduction code with
// its amount (the exempt part of an advertising prize) and the tax withheld.
#ifndef Q_MOC_RUN
#include "dicts/IncomeDict.h"
#include "model/StavClasses.h"
#include "pages/FieldBinding.h"
#include "pages/Input13Income.h"
#endif
#include "pages/OneIncomeSourceDialog.h"

class QLabel;
class QPushButton;

namespace velmar {

class TfmInput35SourseIncome : public TfmOneIncomeSource {
    Q_OBJECT
public:
    TfmInput35SourseIncome(QWidget* parent, TCheckAsk ask);
    void SetRecord(const mTThirtyFivePercent& record);
    // The record as confirmed. The computation claims the prize exemption
    // for a non-zero deduction code with its amount.
    mTThirtyFivePercent Record() const;

    // The code dialogs; a test replaces them to answer without a window.
    void SetChoosers(TfmInput13Income::IncomeChooser income, TfmInput13Income::DeductionChooser deduction);
    void bnIncomeCodClick();
    void bnSubtractCodClick();

    QLabel* pnlIncomeCod() const { return pnlIncomeCod_; }
    QLabel* pnlSubtractCod() const { return pnlSubtractCod_; }
    TMaskedEdit* meIncomeSum() const { return meIncomeSum_; }
    TMaskedEdit* meSubtractSum() const { return meSubtractSum_; }
    TMaskedEdit* meHoldSum() const { return meHoldSum_; }

protected:
    std::vector<TFieldProblem> AmountProblems() const override;
    void FocusField(uint16_t field) override;

private:
    void showCodes();
    void meSubtractSumChange();

    IncomeDict dict_;
    TfmInput13Income::IncomeChooser chooseIncome_;
    TfmInput13Income::DeductionChooser chooseDeduction_;
    std::optional<IncomeCodeChoice> incomeCode_;
    std::optional<DeductionCodeEntry> deduction_;
    bool settingText_ = false;

    QLabel* pnlIncomeCod_;
    QPushButton* bnIncomeCod_;
    TMaskedEdit* meIncomeSum_;
    QLabel* pnlSubtractCod_;
    QPushButton* bnSubtractCod_;
    TMaskedEdit* meSubtractSum_;
    TMaskedEdit* meHoldSum_;
    mTThirtyFivePercent original_;
    TFieldBinding<mTThirtyFivePercent> binding_;
};

} // namespace velmar
