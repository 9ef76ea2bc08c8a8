#include "pages/FrameCurrency.h"

#include "pages/DateEdit.h"

#include "check/RecordRules.h"
#include "dicts/CurrencyRates.h"
#include "dicts/IncomeDict.h"
#include "model/DeclClasses.h"
#include "pages/CurrencyRules.h"
#include "pages/DeclChanged.h"
#include "pages/Formats.h"
#include "pages/InputCurrencySourseIncome.h"
#include "pages/InputIncomeCode.h"
#include "pages/PageWidgets.h"
#include "pages/RecordListLayout.h"
#include "pages/RecordTableModel.h"
#include "pages/TextRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmar {
namespace {

// A refused rouble sum explains itself in its tip.
void showRoubles(QLabel* field, const QString& text) {
    field->setText(text);
    field->setToolTip(text == QString::fromUtf8(kRoublesTooLarge) ? QString::fromUtf8(kRoublesTooLargeTip) : QString());
}

std::optional<TDateTime> fromQDate(QDate date) { return encodeDate(date.year(), date.month(), date.day()); }

TDateEdit* datePicker(QWidget* parent, const char* name, QDate from, QDate to) {
    auto* picker = named(new TDateEdit(parent), name);
    picker->setDateRange(from, to);
    return picker;
}

QString codeText(int32_t code) { return code != 0 ? QString::number(code) : QString(); }

} // namespace

TfrCurrency::TfrCurrency(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TListFrame(parent, declarationRef, services), dict_(std::make_unique<IncomeDict>(IncomeDict::loadBuiltIn())) {
    setObjectName(QStringLiteral("TfrCurrency"));
    buildControls();
    bindControls();
    enableDetails(false);
}

TfrCurrency::~TfrCurrency() = default;

void TfrCurrency::buildControls() {
    model_ = new TRecordTableModel<mTCurrencyIncome>(
        [this]() -> RecordList<mTCurrencyIncome>& { return Declaration().CurrencyIncomes; },
        {{QStringLiteral("Источники выплат"),
          [](const mTCurrencyIncome& r) { return QString::fromStdString(r.SourceName); }},
         // Each payment is its own record: the list tells them apart.
         {QStringLiteral("Дата"), [](const mTCurrencyIncome& r) { return r.IncomeDate.days == 0 ? QString() : DateToText(r.IncomeDate); }},
         {QStringLiteral("Валюта"), [](const mTCurrencyIncome& r) { return QString::fromStdString(r.CurrencyCode); }},
         {QStringLiteral("Сумма"), [](const mTCurrencyIncome& r) { return AmountToText(r.IncomeInCurrency); },
          Qt::AlignRight | Qt::AlignVCenter}},
        this);
    const TRecordListLayout frame = BuildRecordListLayout(this, model_, "Source", [this] { EditSource(); });
    lvSourseIncomeInfo_ = frame.list;
    bnAdd_ = frame.add;
    bnEdit_ = frame.edit;
    bnDelete_ = frame.remove;
    bnRepeat_ = named(new QPushButton(QStringLiteral("Повторить"), this), "bnRepeatSource");
    bnRepeat_->setToolTip(QStringLiteral("Новая выплата того же источника: плательщик, страна, код дохода и валюта"));
    frame.buttons->insertWidget(3, bnRepeat_);
    QWidget::setTabOrder(bnDelete_, bnRepeat_);
    lvSourseIncomeInfo_->header()->setStretchLastSection(false);
    lvSourseIncomeInfo_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        lvSourseIncomeInfo_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    SetRecordList(lvSourseIncomeInfo_);
    auto* bnImportBroker = named(new QPushButton(QStringLiteral("Импорт отчета брокера..."), bnAdd_->parentWidget()),
                                 "bnImportBroker");
    bnImportBroker->setToolTip(QStringLiteral("Добавить дивиденды и проценты из отчета брокера"));
    frame.buttons->insertWidget(frame.buttons->indexOf(bnDelete_) + 1, bnImportBroker);
    // Made after the frame: Tab reaches it with the list's buttons, before the details.
    QWidget::setTabOrder(bnDelete_, bnImportBroker);
    connect(bnImportBroker, &QPushButton::clicked, this, [this] { Services().ImportBrokerStatement(); });
    details_ = named(frame.details, "pnlDetails");
    QVBoxLayout* form = frame.form;

    auto* codeGrid = new QGridLayout;
    pnlIncomeCod_ = valuePanel(details_, "pnlIncomeCod");
    pnlIncomeCod_->setFixedWidth(60);
    bnIncomeCode_ = named(new QPushButton(QStringLiteral("..."), details_), "bnIncomeCode");
    bnIncomeCode_->setFixedWidth(32);
    bnIncomeCode_->setToolTip(QStringLiteral("Выбрать код дохода из справочника"));
    lbIncomeCodeName_ = named(new QLabel(details_), "lbIncomeCodeName");
    lbIncomeCodeName_->setWordWrap(true);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(pnlIncomeCod_);
    codeRow->addWidget(bnIncomeCode_);
    codeRow->addWidget(lbIncomeCodeName_, 1);
    codeGrid->addWidget(new QLabel(QStringLiteral("Код дохода"), details_), 0, 0);
    codeGrid->addLayout(codeRow, 0, 1);
    dtIncomeGetDate_ = datePicker(details_, "dtIncomeGetDate", QDate(2015, 1, 1), QDate(2015, 12, 31));
    dtSubtractDate_ = datePicker(details_, "dtSubtractDate", QDate(2014, 1, 1), QDate(2018, 12, 31));
    codeGrid->addWidget(new QLabel(QStringLiteral("Дата получения дохода"), details_), 1, 0);
    codeGrid->addWidget(dtIncomeGetDate_, 1, 1, Qt::AlignLeft);
    codeGrid->addWidget(new QLabel(QStringLiteral("Дата уплаты налога"), details_), 2, 0);
    codeGrid->addWidget(dtSubtractDate_, 2, 1, Qt::AlignLeft);
    codeGrid->setColumnStretch(1, 1);
    form->addLayout(codeGrid);

    auto* gbCurrency = named(new QGroupBox(QStringLiteral("Код и наименование валюты"), details_), "gbCurrency");
    auto* currency = new QGridLayout(gbCurrency);
    meCurrencyCode_ = maskedEdit(gbCurrency, "meCurrencyCode", edtDigital, 3);
    meCurrencyCode_->setFixedWidth(50);
    meCurrencyName_ = maskedEdit(gbCurrency, "meCurrencyName", edtChar, 30);
    bnCurrency_ = named(new QPushButton(QStringLiteral("..."), gbCurrency), "bnCurrency");
    bnCurrency_->setFixedWidth(32);
    bnCurrency_->setToolTip(QStringLiteral("Выбрать валюту из справочника"));
    bnCurrency_->setEnabled(Services().CurrencyDirectory() != nullptr);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(meCurrencyCode_);
    currencyRow->addWidget(meCurrencyName_, 1);
    currencyRow->addWidget(bnCurrency_);
    currency->addLayout(currencyRow, 0, 0, 1, 5);
    chbAutoExchange_ = named(new QCheckBox(QStringLiteral("Автоматическое определение"), gbCurrency),
                             "chbAutoExchange");
    chbAutoExchange_->setToolTip(QStringLiteral("Курс валюты из справочника курсов ЦБ РФ"));
    currency->addWidget(chbAutoExchange_, 1, 0, 1, 5);
    // Rates are published with four decimals; the fields take all four.
    meCurrencyExchange_ = maskedEdit(gbCurrency, "meCurrencyExchange", edtCurrency, 5, 4);
    meCurrencyUnits_ = maskedEdit(gbCurrency, "meCurrencyUnits", edtDigital, 7);
    meCurrencyExchange2_ = maskedEdit(gbCurrency, "meCurrencyExchange2", edtCurrency, 5, 4);
    meCurrencyUnits2_ = maskedEdit(gbCurrency, "meCurrencyUnits2", edtDigital, 7);
    int row = 2;
    for (auto [caption, rate, units] :
         {std::tuple{"на дату получения дохода", meCurrencyExchange_, meCurrencyUnits_},
          std::tuple{"на дату уплаты налога", meCurrencyExchange2_, meCurrencyUnits2_}}) {
        // The caption above its fields keeps the page narrow enough for the smallest window.
        rate->setFixedWidth(90);
        units->setFixedWidth(70);
        currency->addWidget(new QLabel(QString::fromUtf8(caption), gbCurrency), row++, 0, 1, 5);
        currency->addWidget(rate, row, 1);
        currency->addWidget(new QLabel(QStringLiteral("руб. за"), gbCurrency), row, 2);
        currency->addWidget(units, row, 3);
        currency->addWidget(new QLabel(QStringLiteral("у.е."), gbCurrency), row, 4, Qt::AlignLeft);
        ++row;
    }
    currency->setColumnStretch(4, 1);
    form->addWidget(gbCurrency);

    auto amountGroup = [this](const char* name, const QString& title, const char* editName, const char* panelName,
                              TMaskedEdit*& edit, QLabel*& panel) {
        // A long title wraps instead of widening the page.
        auto* heading = new QLabel(title, details_);
        heading->setWordWrap(true);
        auto* box = new QWidget(details_);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(heading);
        auto* group = named(new QGroupBox(box), name);
        boxLayout->addWidget(group);
        auto* grid = new QGridLayout(group);
        edit = maskedEdit(group, editName, edtCurrency, 12, 2);
        panel = valuePanel(group, panelName, Qt::AlignRight | Qt::AlignVCenter);
        edit->setFixedWidth(120);
        panel->setFixedWidth(120);
        grid->addWidget(new QLabel(QStringLiteral("В иностранной валюте"), group), 0, 0);
        grid->addWidget(edit, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("В рублях по курсу ЦБ"), group), 1, 0);
        grid->addWidget(panel, 1, 1);
        grid->setColumnStretch(2, 1);
        return box;
    };
    auto* amounts = new QVBoxLayout;
    amounts->addWidget(amountGroup("gbIncome", QStringLiteral("Полученный доход"), "meIncomeCurrencySum",
                                   "pnlIncomeRublSum", meIncomeCurrencySum_, pnlIncomeRublSum_));
    amounts->addWidget(amountGroup("gbTax", QStringLiteral("Налог, уплаченный в иностранном государстве"),
                                   "meTaxCurrencySum", "pnlTaxRoubleSum", meTaxCurrencySum_, pnlTaxRoubleSum_));
    form->addLayout(amounts);

    auto* gbDeduction = named(new QGroupBox(QStringLiteral("Вычеты"), details_), "gbDeduction");
    auto* deduction = new QGridLayout(gbDeduction);
    pnlSubtractCod_ = valuePanel(gbDeduction, "pnlSubtractCod");
    pnlSubtractCod_->setFixedWidth(60);
    bnSubtractCode_ = named(new QPushButton(QStringLiteral("..."), gbDeduction), "bnSubtractCode");
    bnSubtractCode_->setFixedWidth(32);
    bnSubtractCode_->setToolTip(QStringLiteral("Выбрать код вычета из справочника"));
    meSubtractSum_ = maskedEdit(gbDeduction, "meSubtractSum", edtCurrency, 12, 2);
    meSubtractSum_->setFixedWidth(120);
    lbSubtractSum_ = named(new QLabel(QStringLiteral("Сумма вычета (расхода)"), gbDeduction), "lbSubtractSum");
    auto* deductionRow = new QHBoxLayout;
    deductionRow->addWidget(pnlSubtractCod_);
    deductionRow->addWidget(bnSubtractCode_);
    deductionRow->addStretch(1);
    deduction->addWidget(new QLabel(QStringLiteral("Код вычета (расхода)"), gbDeduction), 0, 0);
    deduction->addLayout(deductionRow, 0, 1);
    deduction->addWidget(lbSubtractSum_, 1, 0);
    deduction->addWidget(meSubtractSum_, 1, 1, Qt::AlignLeft);
    deduction->setColumnStretch(1, 1);
    form->addWidget(gbDeduction);
    form->addStretch(1);

    connect(bnAdd_, &QPushButton::clicked, this, [this] { AddSource(); });
    connect(bnEdit_, &QPushButton::clicked, this, [this] { EditSource(); });
    connect(bnDelete_, &QPushButton::clicked, this, [this] { DeleteSource(); });
    connect(bnRepeat_, &QPushButton::clicked, this, [this] { RepeatSource(); });
    connect(lvSourseIncomeInfo_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRowChanged(current.isValid() ? current.row() : -1); });
    connect(bnIncomeCode_, &QPushButton::clicked, this, [this] { ChooseIncomeCode(); });
    connect(bnSubtractCode_, &QPushButton::clicked, this, [this] { ChooseDeductionCode(); });
    connect(bnCurrency_, &QPushButton::clicked, this, [this] { ChooseCurrency(); });
    connect(meCurrencyCode_, &TMaskedEdit::changed, this, [this] { currencyCodeChanged(); });
    connect(dtIncomeGetDate_, &TDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!filling_) {
            SendDeclChanged();
            lookUpRate(true);
            // The tax paid abroad is usually withheld from the payment itself.
            if (PaymentDateFollowsIncome(previousIncomeDate_, dtSubtractDate_->date(), dtSubtractDate_->isEmpty()))
                dtSubtractDate_->setDate(date);
        }
        previousIncomeDate_ = date;
    });
    // The list shows the date, currency and amount of the payment being typed.
    connect(dtIncomeGetDate_, &TDateEdit::dateChanged, this, [this] { refreshShownRow(); });
    connect(meCurrencyCode_, &TMaskedEdit::changed, this, [this] { refreshShownRow(); });
    connect(meIncomeCurrencySum_, &TMaskedEdit::changed, this, [this] { refreshShownRow(); });
    connect(dtSubtractDate_, &TDateEdit::dateChanged, this, [this] {
        if (!filling_) {
            SendDeclChanged();
            lookUpRate(false);
        }
    });
    connect(chbAutoExchange_, &QCheckBox::clicked, this, [this] { autoExchangeClicked(); });
    for (TMaskedEdit* edit : {meIncomeCurrencySum_, meCurrencyExchange_, meCurrencyUnits_})
        connect(edit, &TMaskedEdit::changed, this, [this] { recomputeIncome(); });
    for (TMaskedEdit* edit : {meTaxCurrencySum_, meCurrencyExchange2_, meCurrencyUnits2_})
        connect(edit, &TMaskedEdit::changed, this, [this] { recomputeTax(); });
    connect(meSubtractSum_, &TMaskedEdit::changed, this, [this] { deductionTyped(); });
}

// One table loads the shown record into the controls and stores them back.
// The rates come before the amounts: the model converts an amount at the
// rate already stored.
void TfrCurrency::bindControls() {
    auto& b = binding_;
    b.Bind(
        [this](const mTCurrencyIncome& r) {
            incomeCode_ = r.IncomeCode;
            incomeCodeName_ = r.IncomeCodeName;
            incomeCodeRate_ = r.IncomeCodeRate;
            pnlIncomeCod_->setText(codeText(r.IncomeCode));
            lbIncomeCodeName_->setText(QString::fromStdString(r.IncomeCodeName));
        },
        [this](mTCurrencyIncome& r) {
            r.IncomeCode = incomeCode_;
            r.IncomeCodeName = incomeCodeName_;
            r.IncomeCodeRate = incomeCodeRate_;
        });
    b.Bind(
        [this](const mTCurrencyIncome& r) {
            dtIncomeGetDate_->ShowStoredDate(r.IncomeDate);
            previousIncomeDate_ = dtIncomeGetDate_->date();
        },
        [this](mTCurrencyIncome& r) { r.IncomeDate = dtIncomeGetDate_->StoredDate(); });
    b.Bind([this](const mTCurrencyIncome& r) { dtSubtractDate_->ShowStoredDate(r.TaxPaymentDate); },
           [this](mTCurrencyIncome& r) { r.TaxPaymentDate = dtSubtractDate_->StoredDate(); });
    b.Text(meCurrencyCode_, &mTCurrencyIncome::CurrencyCode);
    b.Text(meCurrencyName_, &mTCurrencyIncome::CurrencyName);
    b.Check(chbAutoExchange_, &mTCurrencyIncome::AutoExchange);
    b.Amount(meCurrencyExchange_, &mTCurrencyIncome::IncomeDateRate);
    b.Number(meCurrencyUnits_, &mTCurrencyIncome::IncomeDateUnits);
    b.Amount(meCurrencyExchange2_, &mTCurrencyIncome::TaxDateRate);
    b.Number(meCurrencyUnits2_, &mTCurrencyIncome::TaxDateUnits);
    for (const auto& [shownBy, amountField, amountSetter] :
         {std::tuple{meIncomeCurrencySum_, &mTCurrencyIncome::IncomeInCurrency, &mTCurrencyIncome::SetIncomeInCurrency},
          std::tuple{meTaxCurrencySum_, &mTCurrencyIncome::TaxInCurrency, &mTCurrencyIncome::SetTaxInCurrency}}) {
        TMaskedEdit* edit = shownBy;
        Currency mTCurrencyIncome::*field = amountField;
        void (mTCurrencyIncome::*setter)(Currency) = amountSetter;
        b.Bind([edit, field](const mTCurrencyIncome& r) { binding::setAmount(edit, r.*field); },
               [edit, field, setter](mTCurrencyIncome& r) {
                   Currency amount = r.*field;
                   binding::amount(edit, amount);
                   try {
                       (r.*setter)(amount);
                   } catch (const ECurrencyOverflow&) {
                       // Roubles beyond any amount: the label beside says so,
                       // and the record keeps amounts that agree with each other.
                   }
               });
    }
    b.Bind(
        [this](const mTCurrencyIncome& r) {
            deductionCode_ = r.DeductionCode;
            deductionPercent_ = r.DeductionPercent;
            pnlSubtractCod_->setText(codeText(r.DeductionCode));
        },
        [this](mTCurrencyIncome& r) {
            r.DeductionCode = deductionCode_;
            r.DeductionPercent = deductionPercent_;
        });
    b.Amount(meSubtractSum_, &mTCurrencyIncome::DeductionAmount);
}

void TfrCurrency::SaveData() { storeShown(); }

uint16_t TfrCurrency::CheckData() {
    const auto& records = Declaration().CurrencyIncomes;
    for (size_t i = 0; i < records.Count(); ++i) {
        if (const std::optional<std::string> problem = FirstCurrencyIncomeProblem(records.Item(i))) {
            const int answer = Services().AskCheck(
                {QString::fromUtf8(kCurrencyPageSection), QString::fromStdString(*problem), true, true});
            return answer == kCheckFix ? static_cast<uint16_t>(i + 1) : 0;
        }
    }
    return 0;
}

void TfrCurrency::FocusError(uint16_t code) {
    if (!FocusRecord(code) || code == 0 || code > Declaration().CurrencyIncomes.Count())
        return;
    const RecordRule<mTCurrencyIncome>* rule = FirstCurrencyIncomeRule(Declaration().CurrencyIncomes.Item(code - 1u));
    if (rule && rule->field == kCurrencyIncomeDateField)
        dtIncomeGetDate_->setFocus();
    else if (rule && rule->field == kCurrencyTaxDateField)
        dtSubtractDate_->setFocus();
}

void TfrCurrency::currentRowChanged(int row) {
    if (deleting_ || row == shown_)
        return;
    storeShown();
    showRecord(row);
}

void TfrCurrency::storeShown() {
    if (shown_ < 0 || static_cast<size_t>(shown_) >= Declaration().CurrencyIncomes.Count())
        return;
    binding_.SaveTo(Declaration().CurrencyIncomes.Item(static_cast<size_t>(shown_)));
}

void TfrCurrency::showRecord(int row) {
    shown_ = row;
    if (row < 0 || static_cast<size_t>(row) >= Declaration().CurrencyIncomes.Count()) {
        shown_ = -1;
        enableDetails(false);
        return;
    }
    // Filling the controls from the record is no change of the return.
    const TPageLoadingScope quiet(Services());
    filling_ = true;
    const mTCurrencyIncome& record = Declaration().CurrencyIncomes.Item(static_cast<size_t>(row));
    binding_.LoadFrom(record);
    const std::optional<IncomeCodeChoice> income = incomeCodeChoice(*dict_, std::to_string(record.IncomeCode));
    incomeHasDeductions_ = income && income->hasDeductions;
    const std::optional<DeductionCodeEntry> entry =
        deductionCodeChoice(*dict_, std::to_string(record.IncomeCode), std::to_string(record.DeductionCode));
    deduction_ = entry && record.DeductionCode != 0 ? std::make_unique<DeductionCodeEntry>(*entry) : nullptr;
    enableDetails(true);
    // What the rates file knows decides what may be typed; the stored values stay.
    const CurrencyEntry* currency = currentCurrency();
    meCurrencyName_->setEnabled(currency == nullptr);
    chbAutoExchange_->setEnabled(RateOnDate(currency, record.IncomeDate).has_value());
    applyRateFieldsEditable();
    showRoubles(pnlIncomeRublSum_,
                RoubleAmountText(meIncomeCurrencySum_->text(), meCurrencyExchange_->text(), meCurrencyUnits_->text()));
    showRoubles(pnlTaxRoubleSum_,
                RoubleAmountText(meTaxCurrencySum_->text(), meCurrencyExchange2_->text(), meCurrencyUnits2_->text()));
    filling_ = false;
}

void TfrCurrency::enableDetails(bool enabled) {
    details_->setEnabled(enabled);
    bnEdit_->setEnabled(enabled);
    bnDelete_->setEnabled(enabled);
    bnRepeat_->setEnabled(enabled);
    if (!enabled) {
        filling_ = true;
        const TPageLoadingScope quiet(Services());
        for (TMaskedEdit* edit : details_->findChildren<TMaskedEdit*>())
            edit->clear();
        for (TDateEdit* date : {dtIncomeGetDate_, dtSubtractDate_})
            date->clear();
        for (QLabel* panel : {pnlIncomeCod_, lbIncomeCodeName_, pnlIncomeRublSum_, pnlTaxRoubleSum_, pnlSubtractCod_})
            panel->clear();
        filling_ = false;
        return;
    }
    meIncomeCurrencySum_->setEnabled(incomeCode_ != 0);
    applyDeductionControls();
}

void TfrCurrency::applyDeductionControls() {
    bnSubtractCode_->setEnabled(incomeHasDeductions_);
    // A stored code the dictionary no longer lists keeps its amount editable.
    const bool visible = deduction_ ? deduction_->visible : deductionCode_ != 0;
    const bool enabled = deduction_ ? deduction_->enabled : deductionCode_ != 0;
    meSubtractSum_->setVisible(visible);
    lbSubtractSum_->setVisible(visible);
    meSubtractSum_->setEnabled(enabled);
    lbSubtractSum_->setEnabled(visible);
}

const CurrencyEntry* TfrCurrency::currentCurrency() const {
    return FindCurrency(Services().CurrencyRatesData(), TrimmedText(meCurrencyCode_->text()).toStdString());
}

void TfrCurrency::applyRateFieldsEditable() {
    const CurrencyEntry* currency = currentCurrency();
    const bool automatic = chbAutoExchange_->isChecked() && chbAutoExchange_->isEnabled();
    for (auto [picker, rate, units] : {std::tuple{dtIncomeGetDate_, meCurrencyExchange_, meCurrencyUnits_},
                                       std::tuple{dtSubtractDate_, meCurrencyExchange2_, meCurrencyUnits2_}}) {
        const std::optional<TDateTime> date = fromQDate(picker->date());
        const bool found = date && RateOnDate(currency, *date).has_value();
        const bool editable = RateFieldsEditable(found, automatic);
        rate->setEnabled(editable);
        units->setEnabled(editable);
    }
}

void TfrCurrency::currencyCodeChanged() {
    if (filling_ || shown_ < 0)
        return;
    const CurrencyEntry* currency = currentCurrency();
    if (currency) {
        meCurrencyName_->setText(QString::fromStdString(currency->name));
        meCurrencyName_->setEnabled(false);
    } else {
        meCurrencyName_->clear();
        meCurrencyName_->setEnabled(true);
    }
    lookUpRate(true);
    lookUpRate(false);
}

// The rate of one date from the file. The automatic box follows what the file
// has for the date of receipt.
void TfrCurrency::lookUpRate(bool incomeDate) {
    if (filling_ || shown_ < 0)
        return;
    TDateEdit* picker = incomeDate ? dtIncomeGetDate_ : dtSubtractDate_;
    TMaskedEdit* rate = incomeDate ? meCurrencyExchange_ : meCurrencyExchange2_;
    TMaskedEdit* units = incomeDate ? meCurrencyUnits_ : meCurrencyUnits2_;
    const std::optional<TDateTime> date = fromQDate(picker->date());
    const std::optional<TRateOnDate> found = date ? RateOnDate(currentCurrency(), *date) : std::nullopt;
    if (IsBlankText(meCurrencyCode_->text())) {
        // No currency yet: nothing to look up, and the user's choice of the
        // automatic rates waits for one.
        chbAutoExchange_->setEnabled(false);
    } else if (incomeDate) {
        chbAutoExchange_->setEnabled(found.has_value());
        if (!found)
            chbAutoExchange_->setChecked(false);
    }
    const TRateFields fields = RateFieldsAfterLookup(found, chbAutoExchange_->isChecked());
    if (fields.shown) {
        rate->setText(AmountToText(fields.shown->rate));
        units->setText(QString::number(fields.shown->units));
    } else {
        rate->clear();
        units->clear();
    }
    rate->setEnabled(fields.editable);
    units->setEnabled(fields.editable);
}

void TfrCurrency::autoExchangeClicked() {
    SendDeclChanged();
    if (chbAutoExchange_->isChecked()) {
        lookUpRate(true);
        lookUpRate(false);
    } else {
        applyRateFieldsEditable();
    }
}

void TfrCurrency::recomputeIncome() {
    if (shown_ < 0)
        return;
    showRoubles(pnlIncomeRublSum_,
                RoubleAmountText(meIncomeCurrencySum_->text(), meCurrencyExchange_->text(), meCurrencyUnits_->text()));
    if (filling_ || !deduction_)
        return;
    // The deduction follows the income in roubles.
    const std::optional<Currency> roubles =
        RoubleAmount(meIncomeCurrencySum_->text(), meCurrencyExchange_->text(), meCurrencyUnits_->text());
    const std::optional<Currency> typed = AmountFromText(meSubtractSum_->text());
    const std::optional<Currency> amount =
        deductionAmountForIncome(*deduction_, roubles.value_or(Currency()),
                                 typed && !typed->isZero() ? typed : std::nullopt);
    meSubtractSum_->setText(amount ? AmountToText(*amount) : QString());
}

void TfrCurrency::recomputeTax() {
    if (shown_ < 0)
        return;
    showRoubles(pnlTaxRoubleSum_,
                RoubleAmountText(meTaxCurrencySum_->text(), meCurrencyExchange2_->text(), meCurrencyUnits2_->text()));
}

void TfrCurrency::deductionTyped() {
    if (filling_ || !deduction_)
        return;
    const std::optional<Currency> typed = AmountFromText(meSubtractSum_->text());
    if (!typed || typed->isZero())
        return;
    const Currency capped = capTypedDeductionAmount(*deduction_, *typed);
    if (capped != *typed)
        meSubtractSum_->setText(AmountToText(capped));
}

void TfrCurrency::ChooseIncomeCode() {
    if (shown_ < 0)
        return;
    TfmInputIncomeCode dialog(this, *dict_, std::to_string(incomeCode_), "", false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<IncomeCodeChoice> choice = dialog.Choice();
    if (!choice || choice->code == std::to_string(incomeCode_))
        return;
    SendDeclChanged();
    incomeCode_ = std::stoi(choice->code);
    incomeCodeName_ = choice->name;
    incomeCodeRate_ = choice->rate;
    incomeHasDeductions_ = choice->hasDeductions;
    pnlIncomeCod_->setText(codeText(incomeCode_));
    lbIncomeCodeName_->setText(QString::fromStdString(incomeCodeName_));
    deduction_.reset();
    deductionCode_ = 0;
    deductionPercent_ = 0;
    pnlSubtractCod_->clear();
    meSubtractSum_->clear();
    meIncomeCurrencySum_->setEnabled(true);
    applyDeductionControls();
}

void TfrCurrency::ChooseDeductionCode() {
    if (shown_ < 0 || !incomeHasDeductions_)
        return;
    TfmInputDeductCode dialog(this, *dict_, std::to_string(incomeCode_), std::to_string(deductionCode_), true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<DeductionCodeEntry> choice = dialog.Choice();
    if (!choice)
        return;
    SendDeclChanged();
    deductionCode_ = std::stoi(choice->code);
    deductionPercent_ = choice->percent;
    deduction_ = deductionCode_ != 0 ? std::make_unique<DeductionCodeEntry>(*choice) : nullptr;
    pnlSubtractCod_->setText(codeText(deductionCode_));
    const std::optional<Currency> roubles =
        RoubleAmount(meIncomeCurrencySum_->text(), meCurrencyExchange_->text(), meCurrencyUnits_->text());
    const std::optional<Currency> amount = deductionAmountOnChoice(*choice, roubles.value_or(Currency()));
    filling_ = true;
    meSubtractSum_->setText(amount ? AmountToText(*amount) : QString());
    filling_ = false;
    applyDeductionControls();
}

void TfrCurrency::ChooseCurrency() {
    TCodeDirectory* currencies = Services().CurrencyDirectory();
    if (shown_ < 0 || !currencies)
        return;
    const std::optional<TCodeChoice> choice = currencies->Choose(this, TrimmedText(meCurrencyCode_->text()));
    if (!choice || choice->code == meCurrencyCode_->text())
        return;
    meCurrencyCode_->setText(choice->code); // runs the currency lookup and reports the change
}

void TfrCurrency::AddSource() {
    TfmInputCurrencySourseIncome dialog(this, Services());
    if (dialog.exec() != QDialog::Accepted)
        return;
    SendDeclChanged();
    mTCurrencyIncome record;
    record.SourceName = dialog.SourceName().toStdString();
    record.CountryCode = dialog.CountryCode().toStdString();
    record.AutoExchange = 1; // rates come from the file unless the user says otherwise
    const int row = model_->Append(std::move(record));
    FocusRecord(row + 1);
}

void TfrCurrency::EditSource() {
    const QModelIndex current = lvSourseIncomeInfo_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const mTCurrencyIncome& record = model_->Record(row);
    TfmInputCurrencySourseIncome dialog(this, Services());
    dialog.SetSource(QString::fromStdString(record.SourceName), QString::fromStdString(record.CountryCode));
    if (dialog.exec() != QDialog::Accepted)
        return;
    SendDeclChanged();
    storeShown();
    mTCurrencyIncome edited(model_->Record(row));
    edited.SourceName = dialog.SourceName().toStdString();
    edited.CountryCode = dialog.CountryCode().toStdString();
    model_->Replace(row, std::move(edited));
    FocusRecord(row + 1);
}

void TfrCurrency::RepeatSource() {
    const QModelIndex current = lvSourseIncomeInfo_->currentIndex();
    if (!current.isValid())
        return;
    storeShown();
    SendDeclChanged();
    const int row = model_->Append(RepeatedCurrencyIncome(model_->Record(current.row())));
    FocusRecord(row + 1);
    dtIncomeGetDate_->setFocus();
}

void TfrCurrency::refreshShownRow() {
    if (filling_ || shown_ < 0)
        return;
    storeShown();
    model_->RowChanged(shown_);
}

void TfrCurrency::DeleteSource() {
    const QModelIndex current = lvSourseIncomeInfo_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    SendDeclChanged();
    shown_ = -1; // the record goes; nothing of it is stored
    deleting_ = true;
    model_->Remove(row);
    deleting_ = false;
    // The row above the removed one, or the first.
    const int next = model_->rowCount() == 0 ? -1 : (row > 0 ? row - 1 : 0);
    if (next >= 0)
        FocusRecord(next + 1);
    if (next < 0 || shown_ != next)
        showRecord(next);
}

} // namespace velmar
