#include "pages/FrameThirteenPercent.h"

#include "check/DeclarationCheck.h"
#include "pages/DeclChanged.h"
#include "pages/Formats.h"
#include "pages/IncomeControls.h"
#include "pages/Input13Income.h"
#include "pages/Input13SourseIncome.h"
#include "pages/KeptBinding.h"
#include "pages/MaskedEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>


namespace velmar {
namespace {

const QString kSection = QStringLiteral("Доходы, облагаемые ставкой 13%");

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

std::vector<TRecordColumn<mTThirteenPercent>> sourceColumns() {
    return {{QStringLiteral("Источники выплат"), [](const mTThirteenPercent& s) { return fromStd(s.SourceName); }}};
}

std::vector<TRecordColumn<mTSourseIncome>> incomeColumns() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("Месяц дохода"), [](const mTSourseIncome& i) { return ItemMonthText(i.Month); }},
        {QStringLiteral("Код дохода"), [](const mTSourseIncome& i) { return ItemCodeText(i.IncomeCode); }},
        {QStringLiteral("Сумма дохода"), [](const mTSourseIncome& i) { return ItemAmountText(i.IncomeAmount); },
         right},
        {QStringLiteral("Код вычета"), [](const mTSourseIncome& i) { return ItemCodeText(i.DeductionCode); }},
        {QStringLiteral("Сумма вычета"), [](const mTSourseIncome& i) { return ItemAmountText(i.DeductionAmount); },
         right},
    };
}

TMaskedEdit* edit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t whole,
                  uint16_t fraction = 0) {
    TMaskedEdit* e = NewMaskedEdit(parent, name, type, whole, fraction);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QToolButton* listButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QTreeView* listView(QWidget* parent, const char* name, const QString& hint) {
    auto* view = new QTreeView(parent);
    view->setObjectName(QLatin1String(name));
    view->setToolTip(hint);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAllColumnsShowFocus(true);
    return view;
}

} // namespace

// A dialog works on a copy: what its fields do is no change of the return
// until "Да" hands the copy back, and then the page says so itself.
int TfrThirteenPercent::runDialog(QDialog& dialog) {
    TPageLoadingScope quiet(Services());
    return dialog.exec();
}

TfrThirteenPercent::TfrThirteenPercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TfrThirteenPercent(parent, declarationRef, services,
                         declarationRef->ReturnKind == kReturnNonResident ? TIncomeItemMode::NonResident
                                                                          : TIncomeItemMode::Resident) {}

TfrThirteenPercent::TfrThirteenPercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services,
                                       TIncomeItemMode mode)
    : TListFrame(parent, declarationRef, services), mode_(mode) {
    setObjectName(mode == TIncomeItemMode::NonResident13 ? QStringLiteral("TTfrThirteenPercentNR")
                                                         : QStringLiteral("TfrThirteenPercent"));
    build();
    bindControls();
    load();
}

RecordList<mTThirteenPercent>& TfrThirteenPercent::Sources() const {
    return mode_ == TIncomeItemMode::NonResident13 ? Declaration().Sources13NR : Declaration().Sources13;
}

void TfrThirteenPercent::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->setChildrenCollapsible(false);
    page->addWidget(splitter_);

    // Left: the sources.
    auto* left = new QWidget(splitter_);
    left->setMinimumWidth(265);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lvSources_ = listView(left, "lvSources", QStringLiteral("Список источников выплат"));
    sources_ = new TSourceModel([this]() -> RecordList<mTThirteenPercent>& { return Sources(); }, sourceColumns(),
                                this);
    lvSources_->setModel(sources_);
    leftLayout->addWidget(lvSources_, 1);
    auto* sourceButtons = new QHBoxLayout;
    bnAddSource_ = listButton(left, "bnAddSource", QStringLiteral("Добавить"),
                              QStringLiteral("Добавить источник выплат"));
    bnDeleteSource_ = listButton(left, "bnDeleteSource", QStringLiteral("Удалить"),
                                 QStringLiteral("Удалить источник выплат"));
    bnEditSource_ = listButton(left, "bnEditSource", QStringLiteral("Изменить"),
                               QStringLiteral("Редактировать источник выплат"));
    for (QToolButton* b : {bnAddSource_, bnDeleteSource_, bnEditSource_})
        sourceButtons->addWidget(b);
    sourceButtons->addStretch(1);
    leftLayout->addLayout(sourceButtons);

    // Right: the selected source's income lines and totals.
    auto* right = new QWidget(splitter_);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    lvIncomes_ = listView(right, "lvIncomes",
                          QStringLiteral("Список доходов по выбранному источнику выплат (п. 3.1 справки о доходах)"));
    incomes_ = new TIncomeItemModel(
        [this]() -> IncomeList<mTSourseIncome>& {
            if (currentSource_ >= 0 && static_cast<size_t>(currentSource_) < Sources().Count())
                return Sources().Item(static_cast<size_t>(currentSource_)).Incomes;
            return noSource_.Incomes;
        },
        incomeColumns(), this);
    lvIncomes_->setModel(incomes_);
    lvIncomes_->header()->setSectionResizeMode(QHeaderView::Stretch);
    rightLayout->addWidget(lvIncomes_, 1);
    auto* incomeButtons = new QHBoxLayout;
    bnAddIncome_ = listButton(right, "bnAddIncome", QStringLiteral("Добавить"), QStringLiteral("Добавить доход"));
    bnDeleteIncome_ = listButton(right, "bnDeleteIncome", QStringLiteral("Удалить"), QStringLiteral("Удалить доход"));
    bnEditIncome_ =
        listButton(right, "bnEditIncome", QStringLiteral("Изменить"), QStringLiteral("Редактировать доход"));
    bnRepeatIncome_ =
        listButton(right, "bnRepeatIncome", QStringLiteral("Повторить"), QStringLiteral("Повторить доход"));
    for (QToolButton* b : {bnAddIncome_, bnDeleteIncome_, bnEditIncome_, bnRepeatIncome_})
        incomeButtons->addWidget(b);
    incomeButtons->addStretch(1);
    rightLayout->addLayout(incomeButtons);

    gbItog_ = new QGroupBox(QStringLiteral("Итоговые суммы по источнику выплат"), right);
    gbItog_->setObjectName(QStringLiteral("gbItog"));
    auto* totals = new QFormLayout(gbItog_);
    totals->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    pnlItogIncomeSum_ = new QLabel(gbItog_);
    pnlItogIncomeSum_->setObjectName(QStringLiteral("pnlItogIncomeSum"));
    pnlItogIncomeSum_->setFrameShape(QFrame::Panel);
    pnlItogIncomeSum_->setFrameShadow(QFrame::Sunken);
    pnlItogIncomeSum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlItogIncomeSum_->setMinimumWidth(160);
    meObl_ = edit(gbItog_, "meObl", edtCurrency, 12, 2);
    meTaxIsch_ = edit(gbItog_, "meTaxIsch", edtDigital, 12);
    meHoldSum_ = edit(gbItog_, "meHoldSum", edtDigital, 12);
    for (QWidget* w : {static_cast<QWidget*>(meObl_), static_cast<QWidget*>(meTaxIsch_),
                       static_cast<QWidget*>(meHoldSum_)})
        w->setMinimumWidth(160);
    totals->addRow(QStringLiteral("Общая сумма дохода"), pnlItogIncomeSum_);
    totals->addRow(QStringLiteral("Облагаемая сумма дохода"), meObl_);
    totals->addRow(QStringLiteral("Сумма налога исчисленная"), meTaxIsch_);
    totals->addRow(QStringLiteral("Сумма налога удержанная "), meHoldSum_);
    rightLayout->addWidget(gbItog_);

    gbForeigner_ = new QGroupBox(QStringLiteral("Авансовые платежи иностранца"), right);
    gbForeigner_->setObjectName(QStringLiteral("gbForeigner"));
    gbForeigner_->setToolTip(QStringLiteral("Указывается иностранцами, работающими у физ.лиц на основании патента"));
    auto* foreigner = new QFormLayout(gbForeigner_);
    foreigner->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    meA25_ = edit(gbForeigner_, "meA25", edtDigital, 12);
    meA25_->setFixedWidth(160);
    foreigner->addRow(QStringLiteral("Сумма фиксированных платежей"), meA25_);
    rightLayout->addWidget(gbForeigner_);
    gbForeigner_->setVisible(Declaration().ReturnKind != kReturnNonResident);

    gbFerm_ = new QGroupBox(QStringLiteral("Работа у сельскохозяйственных товаропроизводителей"), right);
    gbFerm_->setObjectName(QStringLiteral("gbFerm"));
    auto* ferm = new QFormLayout(gbFerm_);
    meFerm_ = edit(gbFerm_, "meFerm", edtDigital, 2);
    meFerm_->SetRange(1, 12);
    meFerm_->setFixedWidth(48);
    ferm->addRow(QStringLiteral("Количество фактически отработанных полных месяцев"), meFerm_);
    rightLayout->addWidget(gbFerm_);

    splitter_->addWidget(left);
    splitter_->addWidget(right);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 3);
    splitter_->setSizes({265, 735});

    connect(bnAddSource_, &QToolButton::clicked, this, &TfrThirteenPercent::AddSource);
    connect(bnEditSource_, &QToolButton::clicked, this, &TfrThirteenPercent::EditSource);
    connect(bnDeleteSource_, &QToolButton::clicked, this, &TfrThirteenPercent::DeleteSource);
    connect(lvSources_, &QTreeView::activated, this, &TfrThirteenPercent::EditSource);
    connect(bnAddIncome_, &QToolButton::clicked, this, &TfrThirteenPercent::AddIncome);
    connect(bnEditIncome_, &QToolButton::clicked, this, &TfrThirteenPercent::EditIncome);
    connect(bnDeleteIncome_, &QToolButton::clicked, this, &TfrThirteenPercent::DeleteIncome);
    connect(bnRepeatIncome_, &QToolButton::clicked, this, &TfrThirteenPercent::RepeatIncome);
    connect(lvIncomes_, &QTreeView::activated, this, &TfrThirteenPercent::EditIncome);
    connect(lvSources_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrThirteenPercent::sourceChanged);
    SetRecordList(lvSources_);
}

void TfrThirteenPercent::bindControls() {
    BindKept(totals_, meObl_, &mTThirteenPercent::TaxableIncome);
    BindKept(totals_, meTaxIsch_, &mTThirteenPercent::TaxComputed);
    BindKept<mTThirteenPercent, Currency>(totals_, meHoldSum_, &mTThirteenPercent::TaxWithheld);
    BindKept(pageFields_, meA25_, &mTDeclaration::ForeignerFixedAdvance);
    BindKept(pageFields_, meFerm_, &mTDeclaration::MonthsWorked);
}

void TfrThirteenPercent::load() {
    TPageLoadingScope loading(Services());
    pageFields_.LoadFrom(Declaration());
    enableItemControls(Sources().Count() > 0);
    updateFarmGroup();
}

void TfrThirteenPercent::enableItemControls(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(meObl_), static_cast<QWidget*>(meTaxIsch_),
                       static_cast<QWidget*>(meHoldSum_), static_cast<QWidget*>(pnlItogIncomeSum_),
                       static_cast<QWidget*>(bnAddIncome_), static_cast<QWidget*>(bnDeleteIncome_),
                       static_cast<QWidget*>(bnEditIncome_), static_cast<QWidget*>(bnRepeatIncome_),
                       static_cast<QWidget*>(lvIncomes_)})
        w->setEnabled(enabled);
    if (!enabled) {
        TPageLoadingScope loading(Services());
        meObl_->clear();
        meTaxIsch_->clear();
        meHoldSum_->clear();
        pnlItogIncomeSum_->clear();
    }
}

void TfrThirteenPercent::updateFarmGroup() { gbFerm_->setVisible(FarmWorkShown(Sources())); }

void TfrThirteenPercent::saveTotals(int row) {
    if (row >= 0 && static_cast<size_t>(row) < Sources().Count())
        totals_.SaveTo(Sources().Item(static_cast<size_t>(row)));
}

void TfrThirteenPercent::sourceChanged(const QModelIndex& current, const QModelIndex&) {
    if (deleting_)
        return;
    saveTotals(currentSource_);
    showSource(current.isValid() ? current.row() : -1);
}

void TfrThirteenPercent::showSource(int row) {
    TPageLoadingScope loading(Services());
    currentSource_ = row;
    incomes_->Reload();
    if (row < 0 || static_cast<size_t>(row) >= Sources().Count()) {
        currentSource_ = -1;
        return;
    }
    totals_.LoadFrom(Sources().Item(static_cast<size_t>(row)));
    showTotal();
    selectIncome(0);
}

void TfrThirteenPercent::showTotal() {
    if (currentSource_ >= 0)
        pnlItogIncomeSum_->setText(TotalText(Sources().Item(static_cast<size_t>(currentSource_)).TotalIncome));
}

int TfrThirteenPercent::CurrentIncome() const { return CurrentRowOf(lvIncomes_); }

void TfrThirteenPercent::selectIncome(int row) { MakeRowCurrent(lvIncomes_, row); }

void TfrThirteenPercent::selectSource(int row) { SelectRecordAt(lvSources_, row + 1); }

void TfrThirteenPercent::SaveData() {
    saveTotals(currentSource_);
    pageFields_.SaveTo(Declaration());
}

uint16_t TfrThirteenPercent::CheckData() {
    if (!checksSources_)
        return 0;
    saveTotals(currentSource_);
    for (size_t i = 0; i < Sources().Count(); ++i) {
        if (!WithheldOverIncome(Sources().Item(i)))
            continue;
        const int answer = Services().AskCheck(
            {kSection, QStringLiteral("По данному источнику выплаты общая сумма дохода меньше удержанной суммы")});
        return answer == kCheckFix ? static_cast<uint16_t>(i + 1) : 0;
    }
    return 0;
}

void TfrThirteenPercent::AddSource() {
    TfmInput13SourseIncome dialog(this, [this](const TCheckRequest& r) { return Services().AskCheck(r); },
                                  mode_ == TIncomeItemMode::Resident);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const TSourceIdentity values = dialog.Values();
    if (!HasSourceName(values))
        return;
    SendDeclChanged();
    saveTotals(currentSource_);
    mTThirteenPercent source;
    ApplyIdentity(values, source);
    source.StandardBySource = values.StandardBySource;
    const int row = sources_->Append(std::move(source));
    enableItemControls(true);
    selectSource(row);
}

void TfrThirteenPercent::EditSource() {
    if (currentSource_ < 0)
        return;
    const mTThirteenPercent& source = Sources().Item(static_cast<size_t>(currentSource_));
    TfmInput13SourseIncome dialog(this, [this](const TCheckRequest& r) { return Services().AskCheck(r); },
                                  mode_ == TIncomeItemMode::Resident);
    {
        TPageLoadingScope quiet(Services());
        TSourceIdentity values = IdentityOf(source);
        values.StandardBySource = source.StandardBySource;
        dialog.SetValues(values);
    }
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const TSourceIdentity values = dialog.Values();
    if (!HasSourceName(values))
        return;
    saveTotals(currentSource_);
    mTThirteenPercent edited(Sources().Item(static_cast<size_t>(currentSource_)));
    ApplyIdentity(values, edited);
    edited.StandardBySource = values.StandardBySource;
    SendDeclChanged();
    sources_->Replace(currentSource_, std::move(edited));
}

void TfrThirteenPercent::DeleteSource() {
    if (currentSource_ < 0)
        return;
    const int row = currentSource_;
    // A source with its income lines is a whole certificate: ask before it goes.
    if (Sources().Item(static_cast<size_t>(row)).Incomes.IncomeCount() > 0
        && !Services().Confirm(QStringLiteral("Удалить источник выплаты и все его доходы?")))
        return;
    SendDeclChanged();
    deleting_ = true;
    currentSource_ = -1;
    sources_->Remove(row);
    deleting_ = false;
    if (Sources().Count() == 0) {
        showSource(-1);
        enableItemControls(false);
        updateFarmGroup();
        return;
    }
    const int next = row > 0 ? row - 1 : 0;
    lvSources_->selectionModel()->clearCurrentIndex();
    selectSource(next);
    updateFarmGroup();
}

TfmInput13Income* TfrThirteenPercent::newIncomeDialog() {
    auto ask = [this](const TCheckRequest& r) { return Services().AskCheck(r); };
    if (mode_ == TIncomeItemMode::NonResident13)
        return new TfmInput13NRIncome(this, ask);
    return new TfmInput13Income(this, ask, mode_);
}

void TfrThirteenPercent::AddIncome() {
    if (currentSource_ < 0)
        return;
    std::unique_ptr<TfmInput13Income> dialog(newIncomeDialog());
    if (runDialog(*dialog) != QDialog::Accepted || !dialog->HasIncomeCode())
        return;
    SendDeclChanged();
    const int row = incomes_->Append(dialog->Item());
    selectIncome(row);
    showTotal();
    updateFarmGroup();
}

void TfrThirteenPercent::EditIncome() {
    const int row = CurrentIncome();
    if (currentSource_ < 0 || row < 0)
        return;
    std::unique_ptr<TfmInput13Income> dialog(newIncomeDialog());
    {
        TPageLoadingScope quiet(Services());
        dialog->SetItem(incomes_->Record(row));
    }
    if (runDialog(*dialog) != QDialog::Accepted)
        return;
    SendDeclChanged();
    incomes_->Replace(row, dialog->Item());
    showTotal();
    updateFarmGroup();
}

void TfrThirteenPercent::DeleteIncome() {
    const int row = CurrentIncome();
    if (currentSource_ < 0 || row < 0)
        return;
    SendDeclChanged();
    incomes_->Remove(row);
    selectIncome(row > 0 ? row - 1 : 0);
    showTotal();
    updateFarmGroup();
}

void TfrThirteenPercent::RepeatIncome() {
    const int row = CurrentIncome();
    if (currentSource_ < 0 || row < 0)
        return;
    mTSourseIncome copy = incomes_->Record(row);
    copy.Month = RepeatedMonth(copy.Month);
    SendDeclChanged();
    selectIncome(incomes_->Append(copy));
    showTotal();
}

TTfrThirteenPercentNR::TTfrThirteenPercentNR(QWidget* parent, DeclarationSlot& declarationRef,
                                             TPageServices& services)
    : TfrThirteenPercent(parent, declarationRef, services, TIncomeItemMode::NonResident13) {
    checksSources_ = false;
}

} // namespace velmar
