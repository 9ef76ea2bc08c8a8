#include "pages/IncomeInvestTov.h"

#include "model/StavClasses.h"
#include "pages/Formats.h"
#include "pages/IncomeControls.h"
#include "pages/InvestTovRules.h"
#include "pages/MaskedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace velmar {
namespace {

Currency amountOf(const TMaskedEdit* edit) { return AmountFromText(edit->text()).value_or(Currency()); }

} // namespace

TfmIncomeInvestTov::TfmIncomeInvestTov(QWidget* parent, TCheckAsk ask) : TInputDialog(parent), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("TfmIncomeInvestTov"));
    setWindowTitle(QStringLiteral("Участие в инвестиционных товариществах"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    cbIncomeCod_ = new QComboBox(this);
    cbIncomeCod_->setObjectName(QStringLiteral("cbIncomeCod"));
    cbIncomeCod_->addItems(InvestOperationKindNames());
    cbIncomeCod_->setCurrentIndex(-1);
    cbIncomeCod_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    meIncomeSum_ = NewIncomeAmountEdit(this, "meIncomeSum");
    lbExpenseSum_ = new QLabel(InvestKindFields(0).expenseCaption, this);
    lbExpenseSum_->setObjectName(QStringLiteral("lbExpenseSum"));
    meExpenseSum_ = NewIncomeAmountEdit(this, "meExpenseSum");
    lbManagerSum_ = new QLabel(QStringLiteral("Расходы на управляющих товарищей"), this);
    lbManagerSum_->setObjectName(QStringLiteral("lbManagerSum"));
    meManagerSum_ = NewIncomeAmountEdit(this, "meManagerSum");
    lbLossSum_ = new QLabel(QStringLiteral("Убыток прошлых лет"), this);
    lbLossSum_->setObjectName(QStringLiteral("lbLossSum"));
    meLossSum_ = NewIncomeAmountEdit(this, "meLossSum");

    auto* lbKind = new QLabel(QStringLiteral("Вид операций"), this);
    lbKind->setBuddy(cbIncomeCod_);
    grid->addWidget(lbKind, 0, 0);
    grid->addWidget(cbIncomeCod_, 0, 1, 1, 2);
    auto* lbIncome = new QLabel(QStringLiteral("Сумма доходов"), this);
    lbIncome->setBuddy(meIncomeSum_);
    grid->addWidget(lbIncome, 1, 0);
    grid->addWidget(meIncomeSum_, 1, 1);
    lbExpenseSum_->setBuddy(meExpenseSum_);
    grid->addWidget(lbExpenseSum_, 2, 0);
    grid->addWidget(meExpenseSum_, 2, 1);
    lbManagerSum_->setBuddy(meManagerSum_);
    grid->addWidget(lbManagerSum_, 3, 0);
    grid->addWidget(meManagerSum_, 3, 1);
    lbLossSum_->setBuddy(meLossSum_);
    grid->addWidget(lbLossSum_, 4, 0);
    grid->addWidget(meLossSum_, 4, 1);
    grid->setColumnStretch(2, 1);
    Body()->addLayout(grid);
    Body()->addStretch(1);

    connect(cbIncomeCod_, &QComboBox::currentIndexChanged, this, &TfmIncomeInvestTov::kindChanged);
    cbIncomeCod_->setFocus();
}

bool TfmIncomeInvestTov::HasKind() const { return cbIncomeCod_->currentIndex() >= 0; }

void TfmIncomeInvestTov::showKindFields(int32_t kind) {
    const TInvestKindFields fields = InvestKindFields(kind);
    lbExpenseSum_->setText(fields.expenseCaption);
    for (QWidget* w : {static_cast<QWidget*>(lbManagerSum_), static_cast<QWidget*>(meManagerSum_),
                       static_cast<QWidget*>(lbLossSum_), static_cast<QWidget*>(meLossSum_)})
        w->setVisible(fields.remunerationShown);
}

void TfmIncomeInvestTov::kindChanged(int index) {
    const int32_t kind = index + 1;
    showKindFields(kind);
    // Leaving the partnership has no remuneration or earlier loss: what was
    // typed there would count otherwise, unseen.
    if (!InvestKindFields(kind).remunerationShown) {
        meManagerSum_->setText(QStringLiteral("0"));
        meLossSum_->setText(QStringLiteral("0"));
    }
}

// The kind first, the amounts after it: what choosing the kind clears is
// then put back as stored.
void TfmIncomeInvestTov::SetItem(const InvestIncomeItem& item) {
    // A kind outside the list (a damaged file) shows as none chosen.
    const int index = item.OperationKind >= 1 && item.OperationKind <= cbIncomeCod_->count() ? item.OperationKind - 1
                                                                                             : -1;
    cbIncomeCod_->setCurrentIndex(index);
    showKindFields(item.OperationKind);
    meIncomeSum_->ShowStoredText(AmountToText(item.IncomeAmount));
    meExpenseSum_->ShowStoredText(AmountToText(item.ExpenseShare));
    meManagerSum_->ShowStoredText(AmountToText(item.ManagerExpenses));
    meLossSum_->ShowStoredText(AmountToText(item.PriorYearsLoss));
}

InvestIncomeItem TfmIncomeInvestTov::Item() const {
    InvestIncomeItem item;
    item.OperationKind = HasKind() ? cbIncomeCod_->currentIndex() + 1 : 0;
    item.IncomeAmount = amountOf(meIncomeSum_);
    item.ExpenseShare = amountOf(meExpenseSum_);
    item.ManagerExpenses = amountOf(meManagerSum_);
    item.PriorYearsLoss = amountOf(meLossSum_);
    return item;
}

bool TfmIncomeInvestTov::CanAccept() {
    if (HasKind())
        return true;
    // Only "Исправить": an operation without a kind cannot be stored.
    ask_({QString::fromUtf8(kInvestOperationSection), QString::fromUtf8(kNoOperationKindMessage), false, false});
    cbIncomeCod_->setFocus();
    return false;
}

} // namespace velmar
