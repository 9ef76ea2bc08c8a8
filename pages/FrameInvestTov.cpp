#include "pages/FrameInvestTov.h"

#include "pages/DeclChanged.h"
#include "pages/IncomeInvestTov.h"
#include "pages/IncomeRules.h"
#include "pages/InputSourseInvestTov.h"
#include "pages/InvestTovRules.h"
#include "pages/KeptBinding.h"
#include "pages/PageWidgets.h"
#include "pages/RecordListLayout.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmar {
namespace {

std::vector<TRecordColumn<InvestIncomeItem>> operationColumns() {
    std::vector<TRecordColumn<InvestIncomeItem>> columns;
    for (int c = 0; c < kInvestColumnCount; ++c) {
        const auto column = static_cast<TInvestColumn>(c);
        columns.push_back({InvestColumnTitle(column),
                           [column](const InvestIncomeItem& item) { return InvestOperationText(item, column); },
                           column == kInvestKindColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter});
    }
    return columns;
}

QPushButton* listButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrInvestTov::TfrInvestTov(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TListFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrInvestTov"));
    build();
    bindControls();
    enableControls(false);
}

RecordList<mTInvestTov>& TfrInvestTov::Sources() const { return Declaration().InvestPartnerships; }

// The partnerships above (the page's record list), the shown one's operations
// and its totals below, so that Tab reads the page from top to bottom.
void TfrInvestTov::build() {
    sources_ = new TInvestSourceModel(
        [this]() -> RecordList<mTInvestTov>& { return Sources(); },
        {{QStringLiteral("Источники выплат - инвестиционные товарищества"),
          [](const mTInvestTov& s) { return QString::fromStdString(s.SourceName); }}},
        this);
    const TRecordListLayout frame = BuildRecordListLayout(this, sources_, "Source", [this] { EditSource(); });
    lvSourseIncomeInfo_ = frame.list;
    bnAddSource_ = frame.add;
    bnEditSource_ = frame.edit;
    bnDeleteSource_ = frame.remove;
    SetRecordList(lvSourseIncomeInfo_);
    QWidget* details = frame.details;

    auto* operations = new QHBoxLayout;
    lvIncome_ = named(new QTreeView(details), "lvIncome");
    lvIncome_->setRootIsDecorated(false);
    lvIncome_->setUniformRowHeights(true);
    lvIncome_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvIncome_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvIncome_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvIncome_->setAllColumnsShowFocus(true);
    lvIncome_->setMinimumHeight(140);
    incomes_ = new TInvestOperationModel(
        [this]() -> IncomeList<InvestIncomeItem>& {
            if (currentSource_ >= 0 && static_cast<size_t>(currentSource_) < Sources().Count())
                return Sources().Item(static_cast<size_t>(currentSource_)).Incomes;
            return noSource_.Incomes;
        },
        operationColumns(), this);
    lvIncome_->setModel(incomes_);
    lvIncome_->header()->setSectionResizeMode(QHeaderView::Stretch);
    operations->addWidget(lvIncome_, 1);
    auto* buttons = new QVBoxLayout;
    bnAddIncome_ = listButton(details, "bnAddIncome", QStringLiteral("Добавить доход"));
    bnEditIncome_ = listButton(details, "bnEditIncome", QStringLiteral("Редактировать доход"));
    bnDeleteIncome_ = listButton(details, "bnDeleteIncome", QStringLiteral("Удалить доход"));
    for (QPushButton* b : {bnAddIncome_, bnEditIncome_, bnDeleteIncome_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    operations->addLayout(buttons);
    frame.form->addLayout(operations, 1);

    gbItog_ = named(new QGroupBox(QStringLiteral("Итоговые суммы по источнику выплат"), details), "gbItog");
    auto* totals = new QFormLayout(gbItog_);
    totals->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    pnlItogIncomeSum_ = valuePanel(gbItog_, "pnlItogIncomeSum", Qt::AlignRight | Qt::AlignVCenter);
    meHoldSum_ = maskedEdit(gbItog_, "meHoldSum", edtDigital, 12);
    meObl_ = maskedEdit(gbItog_, "meObl", edtCurrency, 12, 2);
    meTaxIsch_ = maskedEdit(gbItog_, "meTaxIsch", edtDigital, 12);
    for (QWidget* w : {static_cast<QWidget*>(pnlItogIncomeSum_), static_cast<QWidget*>(meHoldSum_),
                       static_cast<QWidget*>(meObl_), static_cast<QWidget*>(meTaxIsch_)})
        w->setFixedWidth(160);
    for (TMaskedEdit* e : {meHoldSum_, meTaxIsch_})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addRow(QStringLiteral("Общая сумма дохода"), pnlItogIncomeSum_);
    totals->addRow(QStringLiteral("Сумма налога удержанная "), meHoldSum_);
    totals->addRow(QStringLiteral("Облагаемая сумма дохода"), meObl_);
    totals->addRow(QStringLiteral("Сумма налога исчисленная"), meTaxIsch_);
    frame.form->addWidget(gbItog_);

    connect(bnAddSource_, &QPushButton::clicked, this, [this] { AddSource(); });
    connect(bnEditSource_, &QPushButton::clicked, this, [this] { EditSource(); });
    connect(bnDeleteSource_, &QPushButton::clicked, this, [this] { DeleteSource(); });
    connect(bnAddIncome_, &QPushButton::clicked, this, [this] { AddIncome(); });
    connect(bnEditIncome_, &QPushButton::clicked, this, [this] { EditIncome(); });
    connect(bnDeleteIncome_, &QPushButton::clicked, this, [this] { DeleteIncome(); });
    // Double click or Enter on an operation edits it.
    connect(lvIncome_, &QTreeView::activated, this, [this] { EditIncome(); });
    connect(lvSourseIncomeInfo_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { sourceChanged(current); });
}

void TfrInvestTov::bindControls() {
    // A total the user left alone keeps its stored value exactly (kopecks in a
    // whole-rouble field, four decimals from an older file).
    BindKept<mTInvestTov, Currency>(totals_, meHoldSum_, &mTInvestTov::TaxWithheld);
    BindKept<mTInvestTov, Currency>(totals_, meObl_, &mTInvestTov::TaxableIncome);
    BindKept<mTInvestTov, Currency>(totals_, meTaxIsch_, &mTInvestTov::TaxComputed);
}

// The operations and totals belong to the shown partnership: without one,
// whatever they held would be stored nowhere, so they are emptied and disabled.
void TfrInvestTov::enableControls(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(bnAddIncome_), static_cast<QWidget*>(bnEditIncome_),
                       static_cast<QWidget*>(bnDeleteIncome_), static_cast<QWidget*>(meHoldSum_),
                       static_cast<QWidget*>(meObl_), static_cast<QWidget*>(meTaxIsch_),
                       static_cast<QWidget*>(pnlItogIncomeSum_)})
        w->setEnabled(enabled);
    if (!enabled) {
        const TPageLoadingScope quiet(Services());
        meHoldSum_->clear();
        meObl_->clear();
        meTaxIsch_->clear();
        pnlItogIncomeSum_->clear();
    }
}

void TfrInvestTov::SaveData() { saveTotals(currentSource_); }

void TfrInvestTov::FocusError(uint16_t code) {
    if (Sources().Count() > 0)
        FocusRecord(code);
}

void TfrInvestTov::saveTotals(int row) {
    if (row >= 0 && static_cast<size_t>(row) < Sources().Count())
        totals_.SaveTo(Sources().Item(static_cast<size_t>(row)));
}

void TfrInvestTov::sourceChanged(const QModelIndex& current) {
    if (deleting_)
        return;
    saveTotals(currentSource_);
    showSource(current.isValid() ? current.row() : -1);
}

void TfrInvestTov::showSource(int row) {
    const TPageLoadingScope quiet(Services());
    currentSource_ = row >= 0 && static_cast<size_t>(row) < Sources().Count() ? row : -1;
    incomes_->Reload();
    enableControls(currentSource_ >= 0);
    if (currentSource_ < 0)
        return;
    totals_.LoadFrom(Sources().Item(static_cast<size_t>(currentSource_)));
    showTotal();
    selectIncome(0);
}

void TfrInvestTov::showTotal() {
    if (currentSource_ >= 0)
        pnlItogIncomeSum_->setText(TotalText(Sources().Item(static_cast<size_t>(currentSource_)).TotalIncome));
}

int TfrInvestTov::CurrentIncome() const { return CurrentRowOf(lvIncome_); }

void TfrInvestTov::selectIncome(int row) { MakeRowCurrent(lvIncome_, row); }

// A dialog works on a copy: what its fields do is no change of the return
// until "Да" hands the copy back, and then the page says so itself.
int TfrInvestTov::runDialog(QDialog& dialog) {
    const TPageLoadingScope quiet(Services());
    return dialog.exec();
}

// The list keeps the total as the sum of the incomes and refuses a sum beyond
// the range of money; the user is told instead of the item being lost.
bool TfrInvestTov::totalFits(Currency added, Currency removed) {
    if (InvestTotalAfter(Sources().Item(static_cast<size_t>(currentSource_)).TotalIncome, added, removed))
        return true;
    Services().Inform(QString::fromUtf8(kInvestTotalTooLarge));
    return false;
}

// The source dialog, preset with a partnership's identity when editing one;
// what the user confirmed with a name, or nothing.
std::optional<TSourceIdentity> TfrInvestTov::askSource(const std::optional<TSourceIdentity>& preset) {
    TfmInputSourseInvestTov dialog(this, [this](const TCheckRequest& r) { return Services().AskCheck(r); });
    if (preset)
        dialog.SetValues(*preset);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    TSourceIdentity values = dialog.Values();
    if (!HasSourceName(values))
        return std::nullopt;
    return values;
}

void TfrInvestTov::AddSource() {
    // The list exists only while the initial page offers partnerships.
    if (!Sources().Exists())
        return;
    const std::optional<TSourceIdentity> values = askSource({});
    if (!values)
        return;
    SendDeclChanged();
    saveTotals(currentSource_);
    mTInvestTov source;
    ApplyIdentity(*values, source);
    const int row = sources_->Append(std::move(source));
    FocusRecord(row + 1);
}

void TfrInvestTov::EditSource() {
    if (currentSource_ < 0)
        return;
    const int row = currentSource_;
    const std::optional<TSourceIdentity> values = askSource(IdentityOf(Sources().Item(static_cast<size_t>(row))));
    if (!values)
        return;
    SendDeclChanged();
    saveTotals(row);
    mTInvestTov edited(Sources().Item(static_cast<size_t>(row)));
    ApplyIdentity(*values, edited);
    sources_->Replace(row, std::move(edited));
    // The list's records were replaced: the shown one is read afresh.
    showSource(row);
    FocusRecord(row + 1);
}

void TfrInvestTov::DeleteSource() {
    if (currentSource_ < 0)
        return;
    const int row = currentSource_;
    // A partnership with its operations is a whole statement: ask before it goes.
    if (Sources().Item(static_cast<size_t>(row)).Incomes.IncomeCount() > 0
        && !Services().Confirm(QString::fromUtf8(kDeleteInvestSourceQuestion)))
        return;
    SendDeclChanged();
    deleting_ = true;
    currentSource_ = -1;
    incomes_->Reload(); // before its record goes
    sources_->Remove(row);
    deleting_ = false;
    lvSourseIncomeInfo_->selectionModel()->clearCurrentIndex();
    if (Sources().Count() == 0) {
        showSource(-1);
        return;
    }
    FocusRecord(row > 0 ? row : 1);
}

void TfrInvestTov::AddIncome() {
    if (currentSource_ < 0)
        return;
    TfmIncomeInvestTov dialog(this, [this](const TCheckRequest& r) { return Services().AskCheck(r); });
    if (runDialog(dialog) != QDialog::Accepted || !dialog.HasKind())
        return;
    const InvestIncomeItem item = dialog.Item();
    if (!totalFits(item.IncomeAmount, Currency()))
        return;
    SendDeclChanged();
    const int row = incomes_->Append(item);
    showTotal();
    selectIncome(row);
}

void TfrInvestTov::EditIncome() {
    const int row = CurrentIncome();
    if (currentSource_ < 0 || row < 0)
        return;
    TfmIncomeInvestTov dialog(this, [this](const TCheckRequest& r) { return Services().AskCheck(r); });
    const Currency before = incomes_->Record(row).IncomeAmount;
    dialog.SetItem(incomes_->Record(row));
    if (runDialog(dialog) != QDialog::Accepted || !dialog.HasKind())
        return;
    const InvestIncomeItem item = dialog.Item();
    if (!totalFits(item.IncomeAmount, before))
        return;
    SendDeclChanged();
    incomes_->Replace(row, item);
    showTotal();
}

void TfrInvestTov::DeleteIncome() {
    const int row = CurrentIncome();
    if (currentSource_ < 0 || row < 0)
        return;
    SendDeclChanged();
    incomes_->Remove(row);
    selectIncome(row > 0 ? row - 1 : 0);
    showTotal();
}

} // namespace velmar
