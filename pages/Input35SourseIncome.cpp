#include "pages/Input35SourseIncome.h"

#include "pages/Formats.h"
#include "pages/IncomeControls.h"
#include "pages/KeptBinding.h"
#include "pages/MaskedEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmar {
namespace {

const std::string kRate35 = "35";

QHBoxLayout* codeRow(QLabel* panel, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(panel);
    row->addWidget(button);
    row->addStretch(1);
    return row;
}

} // namespace

TfmInput35SourseIncome::TfmInput35SourseIncome(QWidget* parent, TCheckAsk ask)
    : TfmOneIncomeSource(parent, std::move(ask), QStringLiteral("Доход"),
                         QStringLiteral("Доходы, облагаемые по ставке 35%"), false, 12),
      dict_(IncomeDict::loadBuiltIn()) {
    setObjectName(QStringLiteral("TfmInput35SourseIncome"));
    chooseIncome_ = [this](const IncomeDict& dict, const std::string& current, const std::string& rate, bool nr) {
        return ChooseIncomeCode(this, dict, current, rate, nr);
    };
    chooseDeduction_ = [this](const IncomeDict& dict, const std::string& income, const std::string& current,
                              bool resident) { return ChooseDeductionCode(this, dict, income, current, resident); };

    pnlIncomeCod_ = NewCodePanel(this, "pnlIncomeCod");
    bnIncomeCod_ = NewCodeButton(this, "bnIncomeCod");
    Form()->addRow(QStringLiteral("Код дохода"), codeRow(pnlIncomeCod_, bnIncomeCod_));
    SetField(kFieldIncomeCode, bnIncomeCod_);
    meIncomeSum_ = AddAmount("meIncomeSum", QStringLiteral("Сумма дохода"), false, kFieldIncome);
    pnlSubtractCod_ = NewCodePanel(this, "pnlSubtractCod");
    bnSubtractCod_ = NewCodeButton(this, "bnSubtractCod");
    Form()->addRow(QStringLiteral("Код вычета"), codeRow(pnlSubtractCod_, bnSubtractCod_));
    SetField(kFieldDeductionCode, bnSubtractCod_);
    meSubtractSum_ = AddAmount("meSubtractSum", QStringLiteral("Сумма вычета"), false, kFieldDeduction);
    meHoldSum_ = AddAmount("meHoldSum", QStringLiteral("Сумма удержанного налога"), true, kFieldTaxWithheld);

    binding_.Text(meSourseName(), &mTThirtyFivePercent::SourceName);
    binding_.Text(meINN(), &mTThirtyFivePercent::SourceINN);
    binding_.Text(meKPP(), &mTThirtyFivePercent::SourceKPP);
    binding_.Text(meOKATO(), &mTThirtyFivePercent::SourceOKTMO);
    BindKept<mTThirtyFivePercent, Currency>(binding_, meIncomeSum_, &mTThirtyFivePercent::TotalIncome);
    BindKept<mTThirtyFivePercent, Currency>(binding_, meSubtractSum_, &mTThirtyFivePercent::DeductionAmount);
    BindKept<mTThirtyFivePercent, Currency>(binding_, meHoldSum_, &mTThirtyFivePercent::TaxWithheld);

    connect(bnIncomeCod_, &QPushButton::clicked, this, &TfmInput35SourseIncome::bnIncomeCodClick);
    connect(bnSubtractCod_, &QPushButton::clicked, this, &TfmInput35SourseIncome::bnSubtractCodClick);
    connect(meSubtractSum_, &TMaskedEdit::changed, this, &TfmInput35SourseIncome::meSubtractSumChange);
    showCodes();
}

void TfmInput35SourseIncome::SetChoosers(TfmInput13Income::IncomeChooser income,
                                         TfmInput13Income::DeductionChooser deduction) {
    chooseIncome_ = std::move(income);
    chooseDeduction_ = std::move(deduction);
}

void TfmInput35SourseIncome::SetRecord(const mTThirtyFivePercent& record) {
    original_ = record;
    settingText_ = true;
    binding_.LoadFrom(original_);
    settingText_ = false;
    incomeCode_.reset();
    deduction_.reset();
    if (record.IncomeCode != 0) {
        const std::string code = std::to_string(record.IncomeCode);
        incomeCode_ = incomeCodeChoice(dict_, code).value_or(IncomeCodeChoice{code, {}});
        if (record.DeductionCode != 0 || incomeCode_->hasDeductions) {
            const std::string deduction = std::to_string(record.DeductionCode);
            DeductionCodeEntry stored;
            stored.code = deduction;
            stored.visible = stored.enabled = true;
            deduction_ = deductionCodeChoice(dict_, code, deduction).value_or(stored);
        }
    }
    showCodes();
}

void TfmInput35SourseIncome::showCodes() {
    pnlIncomeCod_->setText(incomeCode_ ? QString::fromStdString(incomeCode_->code) : QString());
    pnlSubtractCod_->setText(deduction_ ? QString::fromStdString(deduction_->code) : QString());
    const bool allowed = incomeCode_ && incomeCode_->hasDeductions;
    bnSubtractCod_->setEnabled(allowed);
    pnlSubtractCod_->setEnabled(allowed);
    meSubtractSum_->setVisible(!deduction_ || deduction_->visible);
    meSubtractSum_->setEnabled(allowed && deduction_ && deduction_->enabled);
    meIncomeSum_->setEnabled(incomeCode_.has_value());
}

void TfmInput35SourseIncome::bnIncomeCodClick() {
    const std::optional<IncomeCodeChoice> choice =
        chooseIncome_(dict_, incomeCode_ ? incomeCode_->code : std::string(), kRate35, false);
    if (!choice || (incomeCode_ && choice->code == incomeCode_->code))
        return;
    incomeCode_ = choice;
    deduction_.reset();
    settingText_ = true;
    meSubtractSum_->clear();
    settingText_ = false;
    showCodes();
}

void TfmInput35SourseIncome::bnSubtractCodClick() {
    if (!incomeCode_ || !incomeCode_->hasDeductions)
        return;
    const std::optional<DeductionCodeEntry> entry =
        chooseDeduction_(dict_, incomeCode_->code, deduction_ ? deduction_->code : std::string(), true);
    if (!entry || (deduction_ && entry->code == deduction_->code))
        return;
    deduction_ = entry;
    // Here the amount follows only the income and the limit, never a percentage.
    DeductionCodeEntry withoutPercent = *entry;
    withoutPercent.percent = 0;
    const std::optional<Currency> amount = deductionAmountOnChoice(withoutPercent, AmountOf(meIncomeSum_));
    settingText_ = true;
    meSubtractSum_->setText(amount ? AmountToText(*amount) : QString());
    settingText_ = false;
    showCodes();
}

void TfmInput35SourseIncome::meSubtractSumChange() {
    if (settingText_ || !deduction_)
        return;
    if (const std::optional<Currency> typed = AmountOf(meSubtractSum_)) {
        const Currency capped = capTypedDeductionAmount(*deduction_, *typed);
        if (capped != *typed) {
            settingText_ = true;
            meSubtractSum_->setText(AmountToText(capped));
            settingText_ = false;
        }
    }
}

mTThirtyFivePercent TfmInput35SourseIncome::Record() const {
    mTThirtyFivePercent record = original_;
    binding_.SaveTo(record);
    record.IncomeCode = incomeCode_ ? std::stoi(incomeCode_->code) : 0;
    record.DeductionCode = deduction_ ? std::stoi(deduction_->code) : 0;
    // No deduction claimed: nothing of the amount field may count as exempt.
    if (record.DeductionCode == 0)
        record.DeductionAmount = Currency();
    return record;
}

std::vector<TFieldProblem> TfmInput35SourseIncome::AmountProblems() const {
    TThirtyFiveEntry e;
    if (incomeCode_)
        e.incomeCode = std::stoi(incomeCode_->code);
    e.income = AmountOf(meIncomeSum_);
    e.deductionAllowed = incomeCode_ && incomeCode_->hasDeductions;
    if (deduction_)
        e.deductionCode = std::stoi(deduction_->code);
    e.deductionEnabled = deduction_ && deduction_->enabled;
    e.deduction = AmountOf(meSubtractSum_);
    e.withheld = AmountOf(meHoldSum_);
    return ThirtyFiveProblems(e);
}

void TfmInput35SourseIncome::FocusField(uint16_t field) {
    TfmOneIncomeSource::FocusField(field);
    if (field == kFieldIncomeCode)
        bnIncomeCodClick();
    else if (field == kFieldDeductionCode)
        bnSubtractCodClick();
}

} // namespace velmar
