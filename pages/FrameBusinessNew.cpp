#include "pages/FrameBusinessNew.h"

#include "check/RecordRules.h"
#include "model/DeclClasses.h"
#include "pages/BusinessRules.h"
#include "pages/DeclChanged.h"
#include "pages/Formats.h"
#include "pages/InputBusinessIncome.h"
#include "pages/PageWidgets.h"
#include "pages/RecordListLayout.h"
#include "pages/RecordTableModel.h"
#include "pages/TextRules.h"
#include "pages/UpDown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace velmar {
namespace {

Currency mTBusinessNew::*ExpenseField(int line) {
    Currency mTBusinessNew::*fields[] = {&mTBusinessNew::TotalExpenses, &mTBusinessNew::MaterialExpenses,
                                         &mTBusinessNew::Depreciation,  &mTBusinessNew::LabourCosts,
                                         &mTBusinessNew::LabourUnderContracts, &mTBusinessNew::OtherExpenses};
    return fields[line];
}

Currency Expenses(const mTBusinessNew& b, int line) { return b.*ExpenseField(line); }

} // namespace

TfrBusinessNew::TfrBusinessNew(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TListFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrBusinessNew"));
    buildControls();
    bindControls();
    yearlyBinding_.LoadFrom(Declaration());
    // A return without activities may still carry yearly amounts (from a file or
    // JSON): they are shown disabled and kept, never zeroed just by opening the page.
    enableControls(Declaration().Businesses.Count() > 0, /*clearWhenDisabled=*/false);
}

void TfrBusinessNew::buildControls() {
    model_ = new TRecordTableModel<mTBusinessNew>(
        [this]() -> RecordList<mTBusinessNew>& { return Declaration().Businesses; },
        {{QStringLiteral("Виды деятельности"), [](const mTBusinessNew& b) { return ActivityCaption(b); }}}, this);
    const TRecordListLayout frame = BuildRecordListLayout(this, model_, "Activity", [this] { EditActivity(); });
    lvSourseIncomeInfo_ = frame.list;
    bnAdd_ = frame.add;
    bnEdit_ = frame.edit;
    bnDelete_ = frame.remove;
    SetRecordList(lvSourseIncomeInfo_);
    QWidget* right = frame.details;
    QVBoxLayout* form = frame.form;

    // The shown activity.
    details_ = named(new QGroupBox(QStringLiteral("Доходы и расходы по виду деятельности"), right), "gbActivity");
    auto* detail = new QVBoxLayout(details_);
    auto* incomeRow = new QHBoxLayout;
    MaskedEdit1_ = maskedEdit(details_, "MaskedEdit1", edtCurrency, 12, 2);
    MaskedEdit1_->setFixedWidth(120);
    incomeRow->addWidget(new QLabel(QStringLiteral("Сумма дохода"), details_));
    incomeRow->addWidget(MaskedEdit1_);
    incomeRow->addStretch(1);
    detail->addLayout(incomeRow);
    chbIsConfirmedExpensies_ = named(
        new QCheckBox(QStringLiteral("Имеются документально подтв. расходы"), details_), "chbIsConfirmedExpensies");
    detail->addWidget(chbIsConfirmedExpensies_);
    Panel6_ = named(new QWidget(details_), "Panel6");
    auto* lines = new QGridLayout(Panel6_);
    lines->setContentsMargins(0, 0, 0, 0);
    const char* names[] = {"MaskedEdit2", "MaskedEdit3", "MaskedEdit4", "MaskedEdit5", "MaskedEdit6", "MaskedEdit7"};
    const char* captions[] = {"Итого расходов", "Мат. расходы", "Амортизац. начисл.",
                              "Оплата труда", "в т.ч. по тр. договорам", "Прочие расходы"};
    for (int i = 0; i < 6; ++i) {
        expenses_[i] = maskedEdit(Panel6_, names[i], edtCurrency, 12, 2);
        expenses_[i]->setFixedWidth(120);
        lines->addWidget(new QLabel(QString::fromUtf8(captions[i]), Panel6_), i, 0);
        lines->addWidget(expenses_[i], i, 1);
    }
    lines->setColumnStretch(2, 1);
    detail->addWidget(Panel6_);
    Panel4_ = named(new QWidget(details_), "Panel4");
    auto* norm = new QHBoxLayout(Panel4_);
    norm->setContentsMargins(0, 0, 0, 0);
    Panel5_ = valuePanel(Panel4_, "Panel5", Qt::AlignRight | Qt::AlignVCenter);
    Panel5_->setFixedWidth(120);
    norm->addWidget(new QLabel(QStringLiteral("Итого расходов"), Panel4_));
    norm->addWidget(Panel5_);
    norm->addStretch(1);
    detail->addWidget(Panel4_);
    form->addWidget(details_);

    // The yearly amounts of the business.
    yearly_ = named(new QGroupBox(QStringLiteral("Суммы за год"), right), "gbYearly");
    auto* grid = new QGridLayout(yearly_);
    meActualPrepayment_ = maskedEdit(yearly_, "meActualPrepayment", edtCurrency, 12, 2);
    meNachPrepayment_ = maskedEdit(yearly_, "meNachPrepayment", edtCurrency, 12, 2);
    meCorIncome_ = maskedEdit(yearly_, "meCorIncome", edtCurrency, 12, 2);
    meCorExpense_ = maskedEdit(yearly_, "meCorExpense", edtDigital, 12);
    mePatentPayment_ = maskedEdit(yearly_, "mePatentPayment", edtDigital, 12);
    meTradeTax_ = maskedEdit(yearly_, "meTradeTax", edtDigital, 12);
    int row = 0;
    for (auto [caption, edit] : {std::pair{"Фактические платежи", meActualPrepayment_},
                                 std::pair{"Начисленные платежи", meNachPrepayment_},
                                 std::pair{"Скорректированная база", meCorIncome_},
                                 std::pair{"Скорректированный налог", meCorExpense_},
                                 std::pair{"Платежи по патенту", mePatentPayment_},
                                 std::pair{"Торговый сбор", meTradeTax_}}) {
        edit->setFixedWidth(120);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(new QLabel(QString::fromUtf8(caption), yearly_), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    cbIsFH_ = named(new QCheckBox(QStringLiteral("Крестьянское (фермерское) хозяйство"), yearly_), "cbIsFH");
    grid->addWidget(cbIsFH_, row++, 0, 1, 3);
    lbBeginninFH_ = named(new QLabel(QStringLiteral("Год образования"), yearly_), "lbBeginninFH");
    meBeginninFH_ = maskedEdit(yearly_, "meBeginninFH", edtDigital, 4);
    meBeginninFH_->setFixedWidth(60);
    updBeginningUsePrivilegeDate_ =
        named(new TUpDown(meBeginninFH_, 1997, 2015, yearly_), "updBeginningUsePrivilegeDate");
    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(2);
    yearRow->addWidget(meBeginninFH_);
    yearRow->addWidget(updBeginningUsePrivilegeDate_);
    yearRow->addStretch(1);
    grid->addWidget(lbBeginninFH_, row, 0);
    grid->addLayout(yearRow, row++, 1);
    lbFHSum_ = named(new QLabel(QStringLiteral("Необлагаемый доход"), yearly_), "lbFHSum");
    meFHSum_ = maskedEdit(yearly_, "meFHSum", edtCurrency, 12, 2);
    meFHSum_->setFixedWidth(120);
    grid->addWidget(lbFHSum_, row, 0);
    grid->addWidget(meFHSum_, row, 1);
    grid->setColumnStretch(2, 1);
    form->addWidget(yearly_);
    form->addStretch(1);

    connect(bnAdd_, &QPushButton::clicked, this, [this] { AddActivity(); });
    connect(bnEdit_, &QPushButton::clicked, this, [this] { EditActivity(); });
    connect(bnDelete_, &QPushButton::clicked, this, [this] { DeleteActivity(); });
    connect(lvSourseIncomeInfo_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRowChanged(current.isValid() ? current.row() : -1); });
    connect(chbIsConfirmedExpensies_, &QCheckBox::clicked, this, [this] { expensesClicked(); });
    connect(MaskedEdit1_, &TMaskedEdit::changed, this, [this] { Panel5_->setText(ExpenseNormText(MaskedEdit1_->text())); });
    connect(cbIsFH_, &QCheckBox::clicked, this, [this] {
        SendDeclChanged();
        enableFarm();
    });
}

void TfrBusinessNew::bindControls() {
    auto& r = recordBinding_;
    r.Amount(MaskedEdit1_, &mTBusinessNew::BusinessIncome);
    r.Bind(
        [this](const mTBusinessNew& b) {
            for (int i = 0; i < 6; ++i)
                binding::setAmount(expenses_[i], Expenses(b, i));
            chbIsConfirmedExpensies_->setChecked(!ShowsExpenseChoice(b.ActivityKind) || b.HasDocumentedExpenses);
            showExpenseChoice(b.ActivityKind);
            Panel5_->setText(ExpenseNormText(MaskedEdit1_->text()));
        },
        [this](mTBusinessNew& b) {
            if (chbIsConfirmedExpensies_->isChecked()) {
                b.HasDocumentedExpenses = 1;
                for (int i = 0; i < 6; ++i)
                    b.*ExpenseField(i) = AmountFromText(expenses_[i]->text()).value_or(Expenses(b, i));
            } else {
                b.HasDocumentedExpenses = 0;
                b.ExpensesWithoutDocuments = AmountFromText(Panel5_->text()).value_or(Currency());
            }
        });

    // A yearly amount is stored as typed (an empty edit as 0); an edit the
    // user left alone keeps the stored value exactly.
    auto& y = yearlyBinding_;
    for (auto [shownBy, storedIn] : {std::pair{meActualPrepayment_, &mTDeclaration::ActualAdvancePayments},
                                     std::pair{meNachPrepayment_, &mTDeclaration::AssessedAdvancePayments},
                                     std::pair{meCorIncome_, &mTDeclaration::CorrectedIncome},
                                     std::pair{meCorExpense_, &mTDeclaration::CorrectedExpense},
                                     std::pair{mePatentPayment_, &mTDeclaration::PatentPayments},
                                     std::pair{meTradeTax_, &mTDeclaration::TradeLevy},
                                     std::pair{meFHSum_, &mTDeclaration::FarmExemptIncome}}) {
        TMaskedEdit* edit = shownBy;
        Currency mTDeclaration::*field = storedIn;
        auto loaded = std::make_shared<QString>();
        y.Bind(
            [edit, field, loaded](const mTDeclaration& d) {
                binding::setAmount(edit, d.*field);
                *loaded = edit->text();
            },
            [edit, field, loaded](mTDeclaration& d) {
                if (edit->text() == *loaded && !loaded->isEmpty())
                    return;
                d.*field = AmountFromText(edit->text()).value_or(Currency());
            });
    }
    y.Check(cbIsFH_, &mTDeclaration::IsPeasantFarm);
    auto loadedYear = std::make_shared<QString>();
    y.Bind(
        [this, loadedYear](const mTDeclaration& d) {
            const std::optional<CivilDate> date = decodeDate(d.FarmFoundingDate);
            meBeginninFH_->setText(date ? QString::number(date->year) : QString());
            *loadedYear = meBeginninFH_->text();
        },
        [this, loadedYear](mTDeclaration& d) {
            if (meBeginninFH_->text() == *loadedYear && !loadedYear->isEmpty())
                return; // the stored day is kept while the year stays
            const int year = IsBlankText(meBeginninFH_->text()) ? 2000 : meBeginninFH_->text().toInt();
            if (const std::optional<TDateTime> date = encodeDate(year, 1, 1))
                d.FarmFoundingDate = *date;
        });
}

void TfrBusinessNew::SaveData() {
    storeShown();
    yearlyBinding_.SaveTo(Declaration());
}

uint16_t TfrBusinessNew::CheckData() {
    const auto& list = Declaration().Businesses;
    std::vector<const mTBusinessNew*> records;
    for (size_t i = 0; i < list.Count(); ++i)
        records.push_back(&list.Item(i));
    const std::vector<bool> mixed = ExpenseChoiceMixed(records);
    uint16_t result = 0;
    int lastAnswer = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const mTBusinessNew& b = *records[i];
        const auto ask = [&](const std::string& message) {
            lastAnswer = Services().AskCheck(
                {QString::fromUtf8(kBusinessPageSection), QString::fromStdString(message), true, true});
            if (lastAnswer == kCheckFix)
                result = static_cast<uint16_t>(i + 1);
            return lastAnswer == kCheckSkipAll;
        };
        if (mixed[i] && ask(kExpenseMixMessage))
            break;
        if (lastAnswer != kCheckFix)
            if (const auto norm = ExpenseNormProblem(b); norm && ask(*norm))
                break;
        if (lastAnswer != kCheckFix)
            if (const auto labour = LabourContractsProblem(b); labour && ask(*labour))
                break;
        if (lastAnswer != kCheckFix)
            if (const auto total = TotalExpensesProblem(b); total && ask(*total))
                break;
    }
    return result;
}

void TfrBusinessNew::FocusError(uint16_t code) {
    if (Declaration().Businesses.Count() > 0)
        FocusRecord(code);
}

void TfrBusinessNew::currentRowChanged(int row) {
    if (deleting_ || row == shown_)
        return;
    storeShown();
    showRecord(row);
}

void TfrBusinessNew::storeShown() {
    if (shown_ >= 0 && static_cast<size_t>(shown_) < Declaration().Businesses.Count())
        recordBinding_.SaveTo(Declaration().Businesses.Item(static_cast<size_t>(shown_)));
}

void TfrBusinessNew::showRecord(int row) {
    if (row < 0 || static_cast<size_t>(row) >= Declaration().Businesses.Count()) {
        shown_ = -1;
        return;
    }
    shown_ = row;
    const TPageLoadingScope quiet(Services());
    filling_ = true;
    recordBinding_.LoadFrom(Declaration().Businesses.Item(static_cast<size_t>(row)));
    filling_ = false;
}

void TfrBusinessNew::showExpenseChoice(const std::string& kind) {
    chbIsConfirmedExpensies_->setVisible(ShowsExpenseChoice(kind));
    applyExpensePanels();
}

void TfrBusinessNew::applyExpensePanels() {
    const bool documented = chbIsConfirmedExpensies_->isChecked();
    Panel6_->setVisible(documented);
    Panel4_->setVisible(!documented);
}

void TfrBusinessNew::expensesClicked() {
    SendDeclChanged();
    applyExpensePanels();
    if (!chbIsConfirmedExpensies_->isChecked())
        Panel5_->setText(ExpenseNormText(MaskedEdit1_->text()));
}

void TfrBusinessNew::enableFarm() {
    const bool farm = cbIsFH_->isChecked() && cbIsFH_->isEnabled();
    for (QWidget* w : {static_cast<QWidget*>(lbBeginninFH_), static_cast<QWidget*>(meBeginninFH_),
                       static_cast<QWidget*>(updBeginningUsePrivilegeDate_), static_cast<QWidget*>(lbFHSum_),
                       static_cast<QWidget*>(meFHSum_)})
        w->setEnabled(farm);
}

// Without activities the amounts of the business have nothing to belong to:
// they are disabled and the yearly ones become 0.
void TfrBusinessNew::enableControls(bool enabled, bool clearWhenDisabled) {
    details_->setEnabled(enabled);
    yearly_->setEnabled(enabled);
    bnEdit_->setEnabled(enabled);
    bnDelete_->setEnabled(enabled);
    if (!enabled && clearWhenDisabled) {
        cbIsFH_->setChecked(false);
        for (TMaskedEdit* edit : {meFHSum_, meNachPrepayment_, meActualPrepayment_, meCorIncome_, meCorExpense_,
                                  mePatentPayment_, meTradeTax_})
            edit->setText(QStringLiteral("0"));
        for (TMaskedEdit* edit : details_->findChildren<TMaskedEdit*>())
            edit->clear();
        Panel5_->clear();
    }
    enableFarm();
}

void TfrBusinessNew::AddActivity() {
    TfmInputBusinessIncome dialog(this, Services());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string kind = dialog.Kind();
    if (kind == "1" && dialog.Code().isEmpty())
        return; // the dialog has said so already
    SendDeclChanged();
    const bool first = Declaration().Businesses.Count() == 0;
    mTBusinessNew record;
    record.ActivityKind = kind;
    record.ActivityCode = dialog.Code().toStdString();
    record.HasDocumentedExpenses = DocumentedExpensesForKind(kind);
    const int row = model_->Append(std::move(record));
    if (first)
        enableControls(true);
    FocusRecord(row + 1);
}

void TfrBusinessNew::EditActivity() {
    const QModelIndex current = lvSourseIncomeInfo_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    TfmInputBusinessIncome dialog(this, Services());
    dialog.SetActivity(model_->Record(row).ActivityKind, QString::fromStdString(model_->Record(row).ActivityCode));
    if (dialog.exec() != QDialog::Accepted || dialog.Kind().empty())
        return;
    SendDeclChanged();
    storeShown();
    mTBusinessNew edited(model_->Record(row));
    edited.ActivityKind = dialog.Kind();
    edited.ActivityCode = dialog.Code().toStdString();
    edited.HasDocumentedExpenses = DocumentedExpensesForKind(edited.ActivityKind);
    model_->Replace(row, std::move(edited));
    showRecord(row);
    FocusRecord(row + 1);
}

void TfrBusinessNew::DeleteActivity() {
    const QModelIndex current = lvSourseIncomeInfo_->currentIndex();
    if (!current.isValid())
        return;
    // The last activity takes the yearly amounts with it: ask first.
    if (Declaration().Businesses.Count() == 1 && !Services().Confirm(QString::fromUtf8(kDeleteLastActivityQuestion)))
        return;
    const int row = current.row();
    SendDeclChanged();
    shown_ = -1;
    deleting_ = true;
    model_->Remove(row);
    deleting_ = false;
    if (model_->rowCount() == 0) {
        enableControls(false);
        return;
    }
    const int next = row > 0 ? row - 1 : 0;
    FocusRecord(next + 1);
    if (shown_ != next)
        showRecord(next);
}

} // namespace velmar
