#pragma once
// "Доходы за пределами РФ": incomes received abroad in a foreign currency,
// one record per receipt, with the rates on the day of receipt and on the day
// the foreign tax was paid, the rouble amounts and an optional deduction.
#include "pages/FieldBinding.h"
#include "pages/ListFrame.h"
#include "pages/RecordTableModelFwd.h"

#include <QDate>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeView;
class QWidget;

namespace velmar {

class TDateEdit;

class TMaskedEdit;
class mTCurrencyIncome;
struct CurrencyEntry;
struct DeductionCodeEntry;
class IncomeDict;

class TfrCurrency : public TListFrame {
    Q_OBJECT
public:
    TfrCurrency(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);
    ~TfrCurrency() override;

    void SaveData() override;
    uint16_t CheckData() override;
    // Selects the record; a missing date is focused in its field.
    void FocusError(uint16_t code) override;

    // The user's commands on the list.
    void AddSource();
    void EditSource();
    void DeleteSource();
    // "Повторить": a new payment of the selected one's payer, country, code and currency.
    void RepeatSource();
    void ChooseIncomeCode();
    void ChooseDeductionCode();
    void ChooseCurrency();

    // The record whose details are shown; -1 for none.
    int ShownRecord() const { return shown_; }

private:
    void buildControls();
    void bindControls();
    void currentRowChanged(int row);
    void storeShown();
    void refreshShownRow();
    void showRecord(int row);
    void enableDetails(bool enabled);

    // Rules run by the controls' changes.
    void currencyCodeChanged();
    void lookUpRate(bool incomeDate);
    void autoExchangeClicked();
    void applyRateFieldsEditable();
    void recomputeIncome();
    void recomputeTax();
    void deductionTyped();
    void applyDeductionControls();
    const CurrencyEntry* currentCurrency() const;

    TRecordTableModel<mTCurrencyIncome>* model_ = nullptr;
    QTreeView* lvSourseIncomeInfo_ = nullptr;
    QPushButton *bnAdd_ = nullptr, *bnEdit_ = nullptr, *bnDelete_ = nullptr, *bnRepeat_ = nullptr;
    QWidget* details_ = nullptr;
    QLabel *pnlIncomeCod_ = nullptr, *lbIncomeCodeName_ = nullptr;
    QPushButton* bnIncomeCode_ = nullptr;
    TDateEdit *dtIncomeGetDate_ = nullptr, *dtSubtractDate_ = nullptr;
    TMaskedEdit *meCurrencyCode_ = nullptr, *meCurrencyName_ = nullptr;
    QPushButton* bnCurrency_ = nullptr;
    QCheckBox* chbAutoExchange_ = nullptr;
    TMaskedEdit *meCurrencyExchange_ = nullptr, *meCurrencyUnits_ = nullptr;
    TMaskedEdit *meCurrencyExchange2_ = nullptr, *meCurrencyUnits2_ = nullptr;
    TMaskedEdit *meIncomeCurrencySum_ = nullptr, *meTaxCurrencySum_ = nullptr;
    QLabel *pnlIncomeRublSum_ = nullptr, *pnlTaxRoubleSum_ = nullptr;
    QLabel *pnlSubtractCod_ = nullptr, *lbSubtractSum_ = nullptr;
    QPushButton* bnSubtractCode_ = nullptr;
    TMaskedEdit* meSubtractSum_ = nullptr;

    TFieldBinding<mTCurrencyIncome> binding_;
    std::unique_ptr<IncomeDict> dict_;

    int shown_ = -1;
    bool filling_ = false;  // controls are being filled from a record: their rules wait
    bool deleting_ = false; // a row is being removed: the list's selection moves are not the user's
    // The codes of the shown record, edited through the dialogs.
    int32_t incomeCode_ = 0;
    std::string incomeCodeName_;
    int32_t incomeCodeRate_ = 0;
    bool incomeHasDeductions_ = false;
    int32_t deductionCode_ = 0;
    int32_t deductionPercent_ = 0;
    std::unique_ptr<DeductionCodeEntry> deduction_; // attributes of the deduction code, when known
    // The income date shown before the last change: a payment date still equal
    // to it follows the income date.
    QDate previousIncomeDate_;
};

inline constexpr const char* kCurrencyPageSection = "Доходы в валюте";

} // namespace velmar
