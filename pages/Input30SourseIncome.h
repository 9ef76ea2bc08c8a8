#pragma once
// "Доход": a dividend source - dividends, taxable dividends, the tax computed
// and withheld as the paying company reported them.
#ifndef Q_MOC_RUN
#include "model/StavClasses.h"
#include "pages/FieldBinding.h"
#endif
#include "pages/OneIncomeSourceDialog.h"

namespace velmar {

class TfmInput30SourseIncome : public TfmOneIncomeSource {
    Q_OBJECT
public:
    // The tax computed is compared with the dividend rate of `returnKind`.
    TfmInput30SourseIncome(QWidget* parent, TCheckAsk ask, uint8_t returnKind);
    void SetRecord(const mTThirtyPercent& record);
    // The record as confirmed, with income code 1010.
    mTThirtyPercent Record() const;

    TMaskedEdit* meDividends() const { return meDividends_; }
    TMaskedEdit* meTaxable() const { return meTaxable_; }
    TMaskedEdit* meTaxIsch() const { return meTaxIsch_; }
    TMaskedEdit* meHoldSum() const { return meHoldSum_; }

protected:
    std::vector<TFieldProblem> AmountProblems() const override;

private:
    uint8_t returnKind_;
    TMaskedEdit* meDividends_;
    TMaskedEdit* meTaxable_;
    TMaskedEdit* meTaxIsch_;
    TMaskedEdit* meHoldSum_;
    mTThirtyPercent original_;
    TFieldBinding<mTThirtyPercent> binding_;
};

} // namespace velmar
