#pragma once
// "Доход, облагаемый по ставке 9%": a 9% source and its one income.
#ifndef Q_MOC_RUN
#include "model/StavClasses.h"
#include "pages/FieldBinding.h"
#endif
#include "pages/OneIncomeSourceDialog.h"

namespace velmar {

class TfmInput9SourseIncome : public TfmOneIncomeSource {
    Q_OBJECT
public:
    TfmInput9SourseIncome(QWidget* parent, TCheckAsk ask);
    void SetRecord(const mTThirtyPercent& record);
    // The record as confirmed: income code 1011, the taxable income equal to
    // the income and the tax computed at 9%.
    mTThirtyPercent Record() const;

    TMaskedEdit* meIncomeSum() const { return meIncomeSum_; }
    TMaskedEdit* meHoldSum() const { return meHoldSum_; }

protected:
    std::vector<TFieldProblem> AmountProblems() const override;

private:
    TMaskedEdit* meIncomeSum_;
    TMaskedEdit* meHoldSum_;
    mTThirtyPercent original_;
    TFieldBinding<mTThirtyPercent> binding_;
};

} // namespace velmar
