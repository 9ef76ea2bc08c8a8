#pragma once
// "Сведения о доходе": one income line of a 13% source - income code, amount,
// deduction (expense) code and amount, month of receipt. The deduction amount
// follows the attributes the code dictionary gives the deduction code.
#include "dicts/IncomeDict.h"
#include "pages/CheckPrompt.h"
#include "pages/IncomeRules.h"
#include "pages/InputDialog.h"

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace velmar {

class TMaskedEdit;

class TfmInput13Income : public TInputDialog {
    Q_OBJECT
public:
    TfmInput13Income(QWidget* parent, TCheckAsk ask, TIncomeItemMode mode);

    // Fills the dialog with a stored line.
    void SetItem(const mTSourseIncome& item);
    // The line as confirmed: empty amounts are 0; an empty month is 1 (a
    // month that cannot be typed keeps the stored one).
    mTSourseIncome Item() const;
    // An income code has been chosen (the page adds nothing otherwise).
    bool HasIncomeCode() const { return incomeCode_.has_value(); }

    // The code dialogs ("..."); a test replaces them to answer without a window.
    // Each is called with the dialog's dictionary, what the list is filtered
    // by and the code to preselect.
    using IncomeChooser = std::function<std::optional<IncomeCodeChoice>(
        const IncomeDict& dict, const std::string& current, const std::string& rateFilter, bool nonResidentOnly)>;
    using DeductionChooser = std::function<std::optional<DeductionCodeEntry>(
        const IncomeDict& dict, const std::string& incomeCode, const std::string& current, bool resident)>;
    void SetChoosers(IncomeChooser income, DeductionChooser deduction);

    void bnIncomeCodClick();
    void bnSubtractCodClick();

    QLabel* pnlIncomeCod() const { return pnlIncomeCod_; }
    QLabel* pnlSubtractCod() const { return pnlSubtractCod_; }
    QPushButton* bnIncomeCod() const { return bnIncomeCod_; }
    QPushButton* bnSubtractCod() const { return bnSubtractCod_; }
    TMaskedEdit* meIncomeSum() const { return meIncomeSum_; }
    TMaskedEdit* meSubtractSum() const { return meSubtractSum_; }
    TMaskedEdit* mePropSale() const { return mePropSale_; }
    QLabel* lbSubtractSum() const { return lbSubtractSum_; }

protected:
    bool CanAccept() override;

private:
    void takeIncomeCode(const IncomeCodeChoice& choice);
    void takeDeductionCode(const DeductionCodeEntry& entry);
    void showDeductionControls();
    void showCodes();
    void meIncomeSumChange();
    void meSubtractSumChange();
    std::optional<Currency> amountOf(const TMaskedEdit* edit) const;
    void setAmountQuietly(TMaskedEdit* edit, std::optional<Currency> amount);
    void focusField(uint16_t field);

    TCheckAsk ask_;
    TIncomeItemMode mode_;
    IncomeDict dict_;
    IncomeChooser chooseIncome_;
    DeductionChooser chooseDeduction_;

    std::optional<IncomeCodeChoice> incomeCode_;
    bool incomeCodeOffered_ = true;
    bool deductionAllowed_ = false;
    std::optional<DeductionCodeEntry> deduction_;
    bool deductionOffered_ = true;
    uint16_t storedMonth_ = 1;
    bool settingText_ = false;

    QLabel* pnlIncomeCod_;
    QPushButton* bnIncomeCod_;
    QLabel* lbIncomeSum_;
    TMaskedEdit* meIncomeSum_;
    QLabel* lbSubtractCod_;
    QLabel* pnlSubtractCod_;
    QPushButton* bnSubtractCod_;
    QLabel* lbSubtractSum_;
    TMaskedEdit* meSubtractSum_;
    QLabel* lbPropSale_;
    TMaskedEdit* mePropSale_;
};

// The line dialog of the non-resident 13% page: only the codes a non-resident
// taxed at 13% may have, every deduction of the chosen code.
class TfmInput13NRIncome : public TfmInput13Income {
    Q_OBJECT
public:
    TfmInput13NRIncome(QWidget* parent, TCheckAsk ask)
        : TfmInput13Income(parent, std::move(ask), TIncomeItemMode::NonResident13) {}
};

} // namespace velmar
