#include "pages/Input13Income.h"

#include "pages/Formats.h"
#include "pages/IncomeControls.h"
#include "pages/InputIncomeCode.h"
#include "pages/MaskedEdit.h"
#include "pages/TextRules.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace velmar {
namespace {

// The list each mode offers: residents the codes of rate 13, a non-resident's
// first page every code, the non-resident 13% page the codes marked for it.
std::string rateFilterOf(TIncomeItemMode mode) { return mode == TIncomeItemMode::NonResident ? "" : "13"; }
bool nonResidentOnlyOf(TIncomeItemMode mode) { return mode == TIncomeItemMode::NonResident13; }
// Only the first page of a non-resident filters the deductions.
bool residentDeductionsOf(TIncomeItemMode mode) { return mode != TIncomeItemMode::NonResident; }

void setGrey(QWidget* widget, bool enabled) { widget->setEnabled(enabled); }

} // namespace

TfmInput13Income::TfmInput13Income(QWidget* parent, TCheckAsk ask, TIncomeItemMode mode)
    : TInputDialog(parent), ask_(std::move(ask)), mode_(mode), dict_(IncomeDict::loadBuiltIn()) {
    setObjectName(QStringLiteral("TfmInput13Income"));
    setWindowTitle(QStringLiteral("Сведения о доходе"));
    chooseIncome_ = [this](const IncomeDict& dict, const std::string& current, const std::string& rate, bool nr) {
        return ChooseIncomeCode(this, dict, current, rate, nr);
    };
    chooseDeduction_ = [this](const IncomeDict& dict, const std::string& income, const std::string& current,
                              bool resident) { return ChooseDeductionCode(this, dict, income, current, resident); };

    auto* group = new QGroupBox(QStringLiteral("Сведения о полученном доходе"), this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    pnlIncomeCod_ = NewCodePanel(group, "pnlIncomeCod");
    bnIncomeCod_ = NewCodeButton(group, "bnIncomeCod");
    lbIncomeSum_ = new QLabel(QStringLiteral("Сумма дохода"), group);
    meIncomeSum_ = NewIncomeAmountEdit(group, "meIncomeSum");
    lbSubtractCod_ = new QLabel(QStringLiteral("Код вычета (расхода)"), group);
    pnlSubtractCod_ = NewCodePanel(group, "pnlSubtractCod");
    bnSubtractCod_ = NewCodeButton(group, "bnSubtractCod");
    lbSubtractSum_ = new QLabel(QStringLiteral("Сумма вычета (расхода)"), group);
    meSubtractSum_ = NewIncomeAmountEdit(group, "meSubtractSum");
    lbPropSale_ = new QLabel(QStringLiteral("Месяц получения дохода "), group);
    mePropSale_ = NewMaskedEdit(group, "mePropSale", edtDigital, 2);
    mePropSale_->SetRange(1, 12);
    mePropSale_->setFixedWidth(48);

    auto codeRow = [](QLabel* panel, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(panel, 1);
        row->addWidget(button);
        return row;
    };
    grid->addWidget(new QLabel(QStringLiteral("Код дохода"), group), 0, 0);
    grid->addLayout(codeRow(pnlIncomeCod_, bnIncomeCod_), 0, 1);
    grid->addWidget(lbIncomeSum_, 1, 0);
    grid->addWidget(meIncomeSum_, 1, 1);
    grid->addWidget(lbSubtractCod_, 2, 0);
    grid->addLayout(codeRow(pnlSubtractCod_, bnSubtractCod_), 2, 1);
    grid->addWidget(lbSubtractSum_, 3, 0);
    grid->addWidget(meSubtractSum_, 3, 1);
    grid->addWidget(lbPropSale_, 4, 0);
    grid->addWidget(mePropSale_, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    Body()->addWidget(group);
    setMinimumWidth(420);

    connect(bnIncomeCod_, &QPushButton::clicked, this, &TfmInput13Income::bnIncomeCodClick);
    connect(bnSubtractCod_, &QPushButton::clicked, this, &TfmInput13Income::bnSubtractCodClick);
    connect(meIncomeSum_, &TMaskedEdit::changed, this, &TfmInput13Income::meIncomeSumChange);
    connect(meSubtractSum_, &TMaskedEdit::changed, this, &TfmInput13Income::meSubtractSumChange);

    // A new line: nothing can be typed before an income code is chosen.
    meIncomeSum_->setEnabled(false);
    mePropSale_->setEnabled(false);
    showDeductionControls();
}

void TfmInput13Income::SetChoosers(IncomeChooser income, DeductionChooser deduction) {
    chooseIncome_ = std::move(income);
    chooseDeduction_ = std::move(deduction);
}

void TfmInput13Income::showCodes() {
    pnlIncomeCod_->setText(incomeCode_ ? QString::fromStdString(incomeCode_->code) : QString());
    pnlIncomeCod_->setToolTip(incomeCode_ ? dictToolTip(QString::fromStdString(incomeCode_->name)) : QString());
    pnlSubtractCod_->setText(deduction_ ? QString::fromStdString(deduction_->code) : QString());
    pnlSubtractCod_->setToolTip(deduction_ ? dictToolTip(QString::fromStdString(deduction_->name)) : QString());
}

void TfmInput13Income::showDeductionControls() {
    for (QWidget* w : {static_cast<QWidget*>(lbSubtractCod_), static_cast<QWidget*>(bnSubtractCod_),
                       static_cast<QWidget*>(pnlSubtractCod_), static_cast<QWidget*>(lbSubtractSum_)})
        setGrey(w, deductionAllowed_);
    // Until a deduction code is chosen its amount is shown but cannot be typed.
    const bool visible = !deduction_ || deduction_->visible;
    meSubtractSum_->setVisible(visible);
    lbSubtractSum_->setEnabled(deductionAllowed_ && visible);
    setGrey(meSubtractSum_, deductionAllowed_ && deduction_ && deduction_->enabled);
}

std::optional<Currency> TfmInput13Income::amountOf(const TMaskedEdit* edit) const {
    if (IsBlankText(edit->text()))
        return std::nullopt;
    return AmountFromText(edit->text());
}

void TfmInput13Income::setAmountQuietly(TMaskedEdit* edit, std::optional<Currency> amount) {
    settingText_ = true;
    edit->setText(amount ? AmountToText(*amount) : QString());
    settingText_ = false;
}

void TfmInput13Income::SetItem(const mTSourseIncome& item) {
    settingText_ = true;
    storedMonth_ = item.Month;
    incomeCode_.reset();
    deduction_.reset();
    deductionAllowed_ = false;
    incomeCodeOffered_ = deductionOffered_ = true;
    if (item.IncomeCode != 0) {
        const std::string code = std::to_string(item.IncomeCode);
        const IncomeCodeList offered = incomeCodeList(dict_, code, rateFilterOf(mode_), nonResidentOnlyOf(mode_));
        incomeCodeOffered_ = std::any_of(offered.rows.begin(), offered.rows.end(),
                                         [&](const IncomeCodeChoice& row) { return row.code == code; });
        // A code the list no longer offers is shown as stored; confirming asks for a new one.
        IncomeCodeChoice choice = incomeCodeChoice(dict_, code).value_or(IncomeCodeChoice{code, item.IncomeCodeName});
        choice.name = item.IncomeCodeName.empty() ? choice.name : item.IncomeCodeName;
        incomeCode_ = choice;
        deductionAllowed_ = DeductionAllowed(mode_, item.IncomeCode, choice.hasDeductions);
        const std::string deductionCode = std::to_string(item.DeductionCode);
        const DeductionCodeList deductions =
            deductionCodeList(dict_, code, deductionCode, residentDeductionsOf(mode_));
        const auto listed = std::find_if(deductions.rows.begin(), deductions.rows.end(),
                                         [&](const DeductionCodeEntry& row) { return row.code == deductionCode; });
        if (listed != deductions.rows.end()) {
            deduction_ = *listed;
        } else if (item.DeductionCode != 0) {
            // Kept and shown, not cleared: the user is asked for a new choice.
            DeductionCodeEntry stale;
            stale.code = deductionCode;
            stale.visible = stale.enabled = true;
            stale.percent = item.DeductionPercent;
            deduction_ = stale;
            deductionOffered_ = false;
        }
    }
    meIncomeSum_->setText(item.IncomeCode != 0 || !item.IncomeAmount.isZero() ? AmountToText(item.IncomeAmount)
                                                                               : QString());
    meSubtractSum_->setText(item.DeductionAmount.isZero() ? QString() : AmountToText(item.DeductionAmount));
    // A stored month is shown as stored, even one the field would not take typed.
    mePropSale_->ShowStoredText(MonthEnabled(mode_) && item.Month != 0 ? QString::number(item.Month) : QString());
    meIncomeSum_->setEnabled(incomeCode_.has_value());
    mePropSale_->setEnabled(incomeCode_.has_value() && MonthEnabled(mode_));
    settingText_ = false;
    showCodes();
    showDeductionControls();
}

mTSourseIncome TfmInput13Income::Item() const {
    mTSourseIncome item;
    if (incomeCode_) {
        item.IncomeCode = std::stoi(incomeCode_->code);
        item.IncomeCodeName = incomeCode_->name;
    }
    item.IncomeAmount = amountOf(meIncomeSum_).value_or(Currency());
    if (deduction_) {
        item.DeductionCode = std::stoi(deduction_->code);
        item.DeductionPercent = deduction_->percent;
    }
    item.DeductionAmount = amountOf(meSubtractSum_).value_or(Currency());
    if (MonthEnabled(mode_)) {
        const int month = TrimmedText(mePropSale_->text()).toInt();
        item.Month = static_cast<uint16_t>(month == 0 ? 1 : month);
    } else {
        item.Month = storedMonth_ == 0 ? uint16_t(1) : storedMonth_;
    }
    return item;
}

void TfmInput13Income::bnIncomeCodClick() {
    const std::string current = incomeCode_ ? incomeCode_->code : std::string();
    const std::optional<IncomeCodeChoice> choice =
        chooseIncome_(dict_, current, rateFilterOf(mode_), nonResidentOnlyOf(mode_));
    if (!choice || (incomeCode_ && incomeCodeOffered_ && choice->code == incomeCode_->code))
        return;
    takeIncomeCode(*choice);
}

void TfmInput13Income::takeIncomeCode(const IncomeCodeChoice& choice) {
    incomeCode_ = choice;
    incomeCodeOffered_ = true;
    deduction_.reset();
    deductionOffered_ = true;
    deductionAllowed_ = DeductionAllowed(mode_, std::stoi(choice.code), choice.hasDeductions);
    setAmountQuietly(meIncomeSum_, std::nullopt);
    setAmountQuietly(meSubtractSum_, std::nullopt);
    meIncomeSum_->setEnabled(true);
    if (MonthEnabled(mode_))
        mePropSale_->setEnabled(true);
    showCodes();
    showDeductionControls();
}

void TfmInput13Income::bnSubtractCodClick() {
    if (!incomeCode_ || !deductionAllowed_)
        return;
    const std::string current = deduction_ ? deduction_->code : std::string();
    const std::optional<DeductionCodeEntry> entry =
        chooseDeduction_(dict_, incomeCode_->code, current, residentDeductionsOf(mode_));
    if (!entry || (deduction_ && deductionOffered_ && entry->code == deduction_->code))
        return;
    takeDeductionCode(*entry);
}

void TfmInput13Income::takeDeductionCode(const DeductionCodeEntry& entry) {
    deduction_ = entry;
    deductionOffered_ = true;
    setAmountQuietly(meSubtractSum_, deductionAmountOnChoice(entry, amountOf(meIncomeSum_)));
    showCodes();
    showDeductionControls();
}

void TfmInput13Income::meIncomeSumChange() {
    if (settingText_ || !deductionAllowed_ || !deduction_)
        return;
    setAmountQuietly(meSubtractSum_,
                     deductionAmountForIncome(*deduction_, amountOf(meIncomeSum_), amountOf(meSubtractSum_)));
}

void TfmInput13Income::meSubtractSumChange() {
    if (settingText_ || !deduction_ || !deduction_->enabled || deduction_->maxSum.isZero())
        return;
    if (const std::optional<Currency> typed = amountOf(meSubtractSum_)) {
        const Currency capped = capTypedDeductionAmount(*deduction_, *typed);
        if (capped != *typed)
            setAmountQuietly(meSubtractSum_, capped);
    }
}

bool TfmInput13Income::CanAccept() {
    TIncomeItemEntry entry;
    if (incomeCode_)
        entry.incomeCode = std::stoi(incomeCode_->code);
    entry.incomeCodeOffered = incomeCodeOffered_;
    entry.income = amountOf(meIncomeSum_);
    entry.deductionAllowed = deductionAllowed_;
    if (deduction_)
        entry.deductionCode = std::stoi(deduction_->code);
    entry.deductionCodeOffered = deductionOffered_;
    entry.deductionEnabled = deduction_ && deduction_->enabled;
    entry.deduction = amountOf(meSubtractSum_);
    entry.monthEnabled = MonthEnabled(mode_);
    const int month = TrimmedText(mePropSale_->text()).toInt();
    if (month >= 1 && month <= 12)
        entry.month = static_cast<uint16_t>(month);
    const uint16_t field = AskProblems(ask_, IncomeItemSection(mode_), IncomeItemProblems(mode_, entry));
    if (field == 0)
        return true;
    focusField(field);
    return false;
}

void TfmInput13Income::focusField(uint16_t field) {
    switch (field) {
    case kItemIncomeCode:
        bnIncomeCod_->setFocus();
        bnIncomeCodClick();
        break;
    case kItemIncomeAmount: meIncomeSum_->setFocus(); break;
    case kItemDeductionCode:
        bnSubtractCod_->setFocus();
        bnSubtractCodClick();
        break;
    case kItemDeductionAmount: meSubtractSum_->setFocus(); break;
    case kItemMonth: mePropSale_->setFocus(); break;
    default: break;
    }
}

} // namespace velmar
