#include "pages/FrameDeductProperty.h"

#include "compute/SvodSumPrilZ.h"
#include "pages/DeclChanged.h"
#include "pages/DeductWidgets.h"
#include "pages/Formats.h"
#include "pages/InputConstructionObject.h"
#include "pages/MaskedEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmar {

namespace {

std::vector<TRecordColumn<mTConstructionDeductObj>> objectColumns() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("Объект"),
         [](const mTConstructionDeductObj& o) { return CaptionOfCode(ObjectKindChoices(), o.ObjectKind); }},
        {QStringLiteral("Дата права"),
         [](const mTConstructionDeductObj& o) { return DateToText(DecisiveObjectDate(o)); }},
        {QStringLiteral("Расходы"), [](const mTConstructionDeductObj& o) { return ShownAmount(o.ObjectExpenses); },
         right},
        {QStringLiteral("Проценты"), [](const mTConstructionDeductObj& o) { return ShownAmount(o.ObjectInterest); },
         right},
        {QStringLiteral("Адрес"),
         [](const mTConstructionDeductObj& o) {
             QStringList parts;
             for (const std::string* part : {&o.City, &o.Locality, &o.Street, &o.House, &o.Flat})
                 if (!part->empty())
                     parts << QString::fromStdString(*part);
             return parts.join(QStringLiteral(", "));
         }},
    };
}

} // namespace

TfrDeductProperty::TfrDeductProperty(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TListFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrDeductProperty"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(12, 6, 12, 6);
    page->setSpacing(8);

    // Имущественный вычет
    auto* gbProperty = Named(new QGroupBox(QStringLiteral("  Имущественный вычет на приобретение (строительство) жилья"),
                                           content),
                             "gbProperty");
    auto* property = new QVBoxLayout(gbProperty);
    chbGranted_ = Named(new QCheckBox(QStringLiteral("Заявить имущественный вычет"), gbProperty), "chbPropertyGranted");
    property->addWidget(chbGranted_);
    propertyBody_ = new QWidget(gbProperty);
    property->addWidget(propertyBody_);
    auto* body = new QVBoxLayout(propertyBody_);
    body->setContentsMargins(0, 0, 0, 0);
    auto* amounts = new QGridLayout;
    amounts->setHorizontalSpacing(10);
    amounts->addWidget(new QLabel(QStringLiteral("На приобретение"), propertyBody_), 0, 1, Qt::AlignCenter);
    amounts->addWidget(new QLabel(QStringLiteral("По процентам"), propertyBody_), 0, 2, Qt::AlignCenter);
    meCarriedMain_ = NewAmountEdit(propertyBody_, "meCarriedMain");
    meCarriedInterest_ = NewAmountEdit(propertyBody_, "meCarriedInterest");
    mePriorMain_ = NewAmountEdit(propertyBody_, "mePriorMain");
    mePriorInterest_ = NewAmountEdit(propertyBody_, "mePriorInterest");
    meAgentMain_ = NewAmountEdit(propertyBody_, "meAgentMain");
    meAgentInterest_ = NewAmountEdit(propertyBody_, "meAgentInterest");
    const struct {
        const char* caption;
        TMaskedEdit* main;
        TMaskedEdit* interest;
    } rows[] = {
        {"Остаток вычета, перешедший с предыдущего года", meCarriedMain_, meCarriedInterest_},
        {"Вычет, полученный за предыдущие годы по декларациям", mePriorMain_, mePriorInterest_},
        {"Вычет, предоставленный налоговым агентом в 2015 году", meAgentMain_, meAgentInterest_},
    };
    int row = 1;
    for (const auto& r : rows) {
        auto* caption = new QLabel(QString::fromUtf8(r.caption), propertyBody_);
        caption->setWordWrap(true);
        amounts->addWidget(caption, row, 0);
        amounts->addWidget(r.main, row, 1);
        amounts->addWidget(r.interest, row++, 2);
    }
    amounts->setColumnStretch(0, 1);
    body->addLayout(amounts);
    auto* limits = Named(new QLabel(QStringLiteral("Расходы на приобретение учитываются не более %1 руб., проценты по "
                                                   "кредитам, полученным с 2014 года, - не более %2 руб.")
                                        .arg(ShownAmount(kPurchaseLimit2015), ShownAmount(kInterestLimitSince2014)),
                                    propertyBody_),
                         "lbPropertyLimits");
    limits->setWordWrap(true);
    body->addWidget(limits);

    auto* objectsCaption = new QLabel(QStringLiteral("Объекты"), propertyBody_);
    body->addWidget(objectsCaption);
    lvObjects_ = Named(new QTableView(propertyBody_), "lvObjects");
    objects_ = new TRecordTableModel<mTConstructionDeductObj, TOwnedRecords<mTConstructionDeductObj>>(
        [this] { return TOwnedRecords<mTConstructionDeductObj>(Declaration().Property->Objects); }, objectColumns(),
        this);
    lvObjects_->setModel(objects_);
    lvObjects_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvObjects_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvObjects_->verticalHeader()->hide();
    lvObjects_->horizontalHeader()->setStretchLastSection(true);
    lvObjects_->setMinimumHeight(110);
    lvObjects_->setColumnWidth(0, 190);
    body->addWidget(lvObjects_);
    SetRecordList(lvObjects_);
    bnAdd_ = Named(new QPushButton(QStringLiteral("Добавить"), propertyBody_), "bnAddObject");
    bnEdit_ = Named(new QPushButton(QStringLiteral("Изменить"), propertyBody_), "bnEditObject");
    bnDelete_ = Named(new QPushButton(QStringLiteral("Удалить"), propertyBody_), "bnDeleteObject");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnAdd_);
    buttons->addWidget(bnEdit_);
    buttons->addWidget(bnDelete_);
    buttons->addStretch(1);
    body->addLayout(buttons);
    page->addWidget(gbProperty);

    // Убытки прошлых лет
    auto* gbLosses = Named(new QGroupBox(QStringLiteral("  Убытки прошлых лет по операциям с ценными бумагами и "
                                                        "финансовыми инструментами срочных сделок"),
                                         content),
                           "gbLosses");
    auto* losses = new QGridLayout(gbLosses);
    losses->setHorizontalSpacing(10);
    losses->setVerticalSpacing(3);
    meLossCB_.assign(10, nullptr);
    meLossFISS_.assign(10, nullptr);
    // Two blocks of five years side by side keep the table short.
    for (int block = 0; block < 2; ++block) {
        const int column = block * 4;
        losses->addWidget(new QLabel(QStringLiteral("Год"), gbLosses), 0, column);
        losses->addWidget(new QLabel(QStringLiteral("Ценные бумаги"), gbLosses), 0, column + 1, Qt::AlignCenter);
        losses->addWidget(new QLabel(QStringLiteral("ФИСС"), gbLosses), 0, column + 2, Qt::AlignCenter);
    }
    for (int i = 0; i < 10; ++i) {
        const int year = kLossYears[i];
        const auto index = static_cast<size_t>(LossIndexOfYear(year));
        const int column = (i / 5) * 4;
        const int line = i % 5 + 1;
        meLossCB_[index] = NewAmountEdit(gbLosses, "meLossCB", 120);
        meLossCB_[index]->setObjectName(QStringLiteral("meLossCB%1").arg(year));
        meLossFISS_[index] = NewAmountEdit(gbLosses, "meLossFISS", 120);
        meLossFISS_[index]->setObjectName(QStringLiteral("meLossFISS%1").arg(year));
        losses->addWidget(new QLabel(QString::number(year), gbLosses), line, column);
        losses->addWidget(meLossCB_[index], line, column + 1);
        losses->addWidget(meLossFISS_[index], line, column + 2);
    }
    losses->setColumnMinimumWidth(3, 16);
    losses->setColumnStretch(7, 1);
    page->addWidget(gbLosses);
    page->addStretch(1);

    liveResult_ = new TLiveResultBox(this);
    outer->addWidget(liveResult_);

    // One binding loads and saves every amount.
    property_.Check(chbGranted_, &mTConstructionDeduct::Granted);
    property_.Amount(meCarriedMain_, &mTConstructionDeduct::CarriedOverMain);
    property_.Amount(meCarriedInterest_, &mTConstructionDeduct::CarriedOverInterest);
    property_.Amount(mePriorMain_, &mTConstructionDeduct::PriorYearsMain);
    property_.Amount(mePriorInterest_, &mTConstructionDeduct::PriorYearsInterest);
    property_.Amount(meAgentMain_, &mTConstructionDeduct::AgentMain);
    property_.Amount(meAgentInterest_, &mTConstructionDeduct::AgentInterest);
    for (size_t i = 0; i < 10; ++i) {
        TMaskedEdit* cb = meLossCB_[i];
        TMaskedEdit* fiss = meLossFISS_[i];
        securities_.Bind([=](const mTCBDeduct& s) { binding::setAmount(cb, s.LossCB[i]); },
                         [=](mTCBDeduct& s) { binding::amount(cb, s.LossCB[i]); });
        securities_.Bind([=](const mTCBDeduct& s) { binding::setAmount(fiss, s.LossFISS[i]); },
                         [=](mTCBDeduct& s) { binding::amount(fiss, s.LossFISS[i]); });
    }
    property_.LoadFrom(*Declaration().Property);
    securities_.LoadFrom(*Declaration().Securities);

    connect(chbGranted_, &QCheckBox::toggled, this, [this] {
        updateEnabled();
        SendDeclChanged();
        changed();
    });
    for (TMaskedEdit* edit : {meCarriedMain_, meCarriedInterest_, mePriorMain_, mePriorInterest_, meAgentMain_,
                              meAgentInterest_})
        connect(edit, &TMaskedEdit::changed, this, &TfrDeductProperty::changed);
    for (size_t i = 0; i < 10; ++i) {
        connect(meLossCB_[i], &TMaskedEdit::changed, this, &TfrDeductProperty::changed);
        connect(meLossFISS_[i], &TMaskedEdit::changed, this, &TfrDeductProperty::changed);
    }
    connect(bnAdd_, &QPushButton::clicked, this, &TfrDeductProperty::AddObject);
    connect(bnEdit_, &QPushButton::clicked, this, &TfrDeductProperty::EditObject);
    connect(bnDelete_, &QPushButton::clicked, this, &TfrDeductProperty::DeleteObject);
    connect(lvObjects_, &QTableView::doubleClicked, this, &TfrDeductProperty::EditObject);
    updateEnabled();
    updateLiveResult();
}

void TfrDeductProperty::saveInto(mTDeclaration& d) const {
    property_.SaveTo(*d.Property);
    securities_.SaveTo(*d.Securities);
}

void TfrDeductProperty::SaveData() { saveInto(Declaration()); }

void TfrDeductProperty::updateEnabled() { propertyBody_->setEnabled(chbGranted_->isChecked()); }

void TfrDeductProperty::changed() { updateLiveResult(); }

void TfrDeductProperty::updateLiveResult() {
    mTDeclaration copy(Declaration());
    saveInto(copy);
    const TDeductLiveResult result = ComputeDeductLiveResult(copy);
    liveResult_->Show(TaxResultText(result), PropertyResultText(result));
}

bool TfrDeductProperty::runEditor(mTConstructionDeductObj& object) {
    if (editor_)
        return editor_(object);
    TfmConstructionObject dialog(this, object);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    object = dialog.Object();
    return true;
}

void TfrDeductProperty::AddObject() {
    mTConstructionDeductObj object;
    // Most objects are owned by the taxpayer alone, and most claims start now.
    object.ShareNumerator = 1;
    object.ShareDenominator = 1;
    object.PrivilegeStartDate = PrivilegeStartOfYear(2015);
    if (!runEditor(object))
        return;
    const int row = objects_->Append(std::move(object));
    FocusRecord(row + 1);
    SendDeclChanged();
    updateLiveResult();
}

void TfrDeductProperty::EditObject() {
    const QModelIndex current = lvObjects_->currentIndex();
    if (!current.isValid())
        return;
    mTConstructionDeductObj object(objects_->Record(current.row()));
    if (!runEditor(object))
        return;
    objects_->Replace(current.row(), std::move(object));
    SendDeclChanged();
    updateLiveResult();
}

void TfrDeductProperty::DeleteObject() {
    const QModelIndex current = lvObjects_->currentIndex();
    if (!current.isValid() || !Services().Confirm(QStringLiteral("Удалить выбранный объект?")))
        return;
    objects_->Remove(current.row());
    SendDeclChanged();
    updateLiveResult();
}

} // namespace velmar
