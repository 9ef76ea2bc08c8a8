#include "pages/FrameInitialData.h"

#include "check/ReturnCodes.h"
#include "model/DeclClasses.h"
#include "pages/DeclChanged.h"
#include "pages/InitialDataRules.h"
#include "pages/KeptBinding.h"
#include "pages/MaskedEdit.h"
#include "pages/UpDown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmar {
namespace {

const QString kSection = QStringLiteral("Задание условий");

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name);
}

QDate toQDate(TDateTime value) {
    const std::optional<CivilDate> civil = decodeDate(value);
    if (!civil)
        return {};
    return QDate(civil->year, civil->month, civil->day);
}

} // namespace

TfrInitialData::TfrInitialData(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TThinkingFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrInitialData"));
    buildControls();
    bindControls();
    loadControls();
}

void TfrInitialData::buildControls() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);

    // Тип декларации
    auto* gbType = group(this, "gbDeclType", QStringLiteral("  Тип декларации"));
    rbSimple_ = named(new QRadioButton(QStringLiteral("3-НДФЛ"), gbType), "rbSimple");
    rbNeRez_ = named(new QRadioButton(QStringLiteral("3-НДФЛ нерезидента"), gbType), "rbNeRez");
    rb4ndfl_ = named(new QRadioButton(QStringLiteral("4-НДФЛ"), gbType), "rb4ndfl");
    auto* typeRow = new QHBoxLayout(gbType);
    typeRow->setSpacing(28);
    typeRow->addWidget(rbSimple_);
    typeRow->addWidget(rbNeRez_);
    typeRow->addWidget(rb4ndfl_);
    typeRow->addStretch(1);
    rbSimple_->setChecked(true);
    page->addWidget(gbType);

    // Общая информация
    auto* gbInfo = group(this, "gbCommonInfo", QStringLiteral("  Общая информация"));
    auto* info = new QGridLayout(gbInfo);
    info->setHorizontalSpacing(10);
    info->setVerticalSpacing(6);
    lbInspection_ = named(new QLabel(QStringLiteral("Номер инспекции"), gbInfo), "lbInspection");
    meInspection_ = named(new TMaskedEdit(gbInfo), "meInspection");
    meInspection_->SetEditType(edtDigital);
    meInspection_->SetWholeLength(4);
    meInspection_->setFixedWidth(64);
    lbInspection_->setBuddy(meInspection_);
    bnInspection_ = named(new QPushButton(QStringLiteral("..."), gbInfo), "bnInspection");
    bnInspection_->setFixedWidth(32);
    bnInspection_->setToolTip(QStringLiteral("Выбрать инспекцию из справочника"));
    auto* inspectionRow = new QHBoxLayout;
    inspectionRow->addWidget(meInspection_);
    inspectionRow->addWidget(bnInspection_);
    inspectionRow->addStretch(1);
    info->addWidget(lbInspection_, 0, 0);
    info->addLayout(inspectionRow, 0, 1);

    lbNumVer_ = named(new QLabel(QStringLiteral("Номер корректировки"), gbInfo), "lbNumVer");
    meNumVer_ = named(new TMaskedEdit(gbInfo), "meNumVer");
    meNumVer_->SetEditType(edtDigital);
    meNumVer_->SetWholeLength(3);
    meNumVer_->setFixedWidth(64);
    lbNumVer_->setBuddy(meNumVer_);
    updCorr_ = named(new TUpDown(meNumVer_, 0, 999, gbInfo), "updCorr");
    auto* corrRow = new QHBoxLayout;
    corrRow->setSpacing(2);
    corrRow->addWidget(meNumVer_);
    corrRow->addWidget(updCorr_);
    corrRow->addStretch(1);
    info->addWidget(lbNumVer_, 1, 0);
    info->addLayout(corrRow, 1, 1);

    lbSupposeIncome_ = named(new QLabel(QStringLiteral("Предполагаемый доход"), gbInfo), "lbSupposeIncome");
    meSupposeIncome_ = named(new TMaskedEdit(gbInfo), "meSupposeIncome");
    meSupposeIncome_->SetEditType(edtDigital);
    meSupposeIncome_->SetWholeLength(12);
    meSupposeIncome_->setFixedWidth(140);
    meSupposeIncome_->setAlignment(Qt::AlignRight);
    meSupposeIncome_->installEventFilter(this);
    connect(meSupposeIncome_, &TMaskedEdit::changed, this, [this] { estimatedIncomeEdited_ = true; });
    lbSupposeIncome_->setBuddy(meSupposeIncome_);
    auto* incomeRow = new QHBoxLayout;
    incomeRow->addWidget(meSupposeIncome_);
    incomeRow->addStretch(1);
    info->addWidget(lbSupposeIncome_, 2, 0);
    info->addLayout(incomeRow, 2, 1);
    info->setColumnStretch(1, 1);

    // The date of signing is set when a return is created; it has no place on screen.
    dtGetDate_ = named(new QDateEdit(gbInfo), "dtGetDate");
    dtGetDate_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtGetDate_->setMinimumDate(QDate(1900, 1, 1));
    dtGetDate_->hide();

    // The count of supporting sheets is kept hidden.
    gbAppendixes_ = group(gbInfo, "gbAppendixes", QStringLiteral("Общее число листов подтверждающих документов"));
    meAppendixes_ = named(new TMaskedEdit(gbAppendixes_), "meAppendixes");
    meAppendixes_->SetEditType(edtDigital);
    meAppendixes_->SetWholeLength(4);
    chbAutoCalculateApp_ =
        named(new QCheckBox(QStringLiteral("Автоматический подсчет"), gbAppendixes_), "chbAutoCalculateApp");
    auto* appRow = new QHBoxLayout(gbAppendixes_);
    appRow->addWidget(meAppendixes_);
    appRow->addWidget(chbAutoCalculateApp_);
    gbAppendixes_->hide();
    page->addWidget(gbInfo);

    // Признак налогоплательщика
    auto* gbCategory = group(this, "gbCategory", QStringLiteral("  Признак налогоплательщика"));
    rbPredp_ = named(new QRadioButton(QStringLiteral("Индивидуальный предприниматель"), gbCategory), "rbPredp");
    rbFermer_ = named(new QRadioButton(QStringLiteral("Глава фермерского хозяйства"), gbCategory), "rbFermer");
    rbNotarius_ = named(new QRadioButton(QStringLiteral("Частный нотариус"), gbCategory), "rbNotarius");
    rbAdvokat_ = named(new QRadioButton(QStringLiteral("Адвокат"), gbCategory), "rbAdvokat");
    rbFLProch_ = named(new QRadioButton(QStringLiteral("Иное физическое лицо"), gbCategory), "rbFLProch");
    rbArbitr_ = named(new QRadioButton(QStringLiteral("Арбитражный управляющий"), gbCategory), "rbArbitr");
    auto* categories = new QGridLayout(gbCategory);
    categories->setHorizontalSpacing(28);
    categories->setVerticalSpacing(6);
    categories->addWidget(rbPredp_, 0, 0);
    categories->addWidget(rbFermer_, 0, 1);
    categories->addWidget(rbNotarius_, 1, 0);
    categories->addWidget(rbAdvokat_, 1, 1);
    categories->addWidget(rbFLProch_, 2, 0);
    categories->addWidget(rbArbitr_, 2, 1);
    categories->setColumnStretch(2, 1);
    rbFLProch_->setChecked(true);
    page->addWidget(gbCategory);

    // Имеются доходы
    auto* gbIncome = group(this, "gbIncomeKinds", QStringLiteral("  Имеются доходы"));
    chbIncomeInquiry_ = named(
        new QCheckBox(QStringLiteral("Учитываемые \"справками о доходах физического лица\", доходы по договорам"),
                      gbIncome),
        "chbIncomeInquiry");
    lbComment_ = named(
        new QLabel(QStringLiteral("гр.-правового характера, авторским вознаграждениям, от продажи имущества и др."),
                   gbIncome),
        "lbComment");
    chbIncomeCurrency_ = named(new QCheckBox(QStringLiteral("В иностранной валюте"), gbIncome), "chbIncomeCurrency");
    chbIncomeBusiness_ =
        named(new QCheckBox(QStringLiteral("От предпринимательской деятельности"), gbIncome), "chbIncomeBusiness");
    chbInvestTov_ =
        named(new QCheckBox(QStringLiteral("От участия в инвестиционных товариществах"), gbIncome), "chbInvestTov");
    auto* incomes = new QVBoxLayout(gbIncome);
    incomes->setSpacing(4);
    incomes->addWidget(chbIncomeInquiry_);
    auto* commentRow = new QHBoxLayout;
    // The comment line continues the first box's caption, under its text.
    commentRow->addSpacing(chbIncomeInquiry_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                           chbIncomeInquiry_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    commentRow->addWidget(lbComment_, 1);
    incomes->addLayout(commentRow);
    incomes->addWidget(chbIncomeCurrency_);
    incomes->addWidget(chbIncomeBusiness_);
    incomes->addWidget(chbInvestTov_);
    page->addWidget(gbIncome);

    // Достоверность подтверждается
    auto* gbSigner = group(this, "gbSigner", QStringLiteral("  Достоверность подтверждается"));
    rbGiveSelf_ = named(new QRadioButton(QStringLiteral("Лично"), gbSigner), "rbGiveSelf");
    rbGiveTrustFase_ = named(new QRadioButton(QStringLiteral("Представителем - ФЛ"), gbSigner), "rbGiveTrustFase");
    rbGiveByMail_ = named(new QRadioButton(QStringLiteral("Представителем - ЮЛ"), gbSigner), "rbGiveByMail");
    auto* signer = new QVBoxLayout(gbSigner);
    auto* signerRow = new QHBoxLayout;
    signerRow->setSpacing(28);
    signerRow->addWidget(rbGiveSelf_);
    signerRow->addWidget(rbGiveTrustFase_);
    signerRow->addWidget(rbGiveByMail_);
    signerRow->addStretch(1);
    signer->addLayout(signerRow);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    lbFIO_ = named(new QLabel(QStringLiteral("ФИО"), gbSigner), "lbFIO");
    meFIO_ = named(new TMaskedEdit(gbSigner), "meFIO");
    meFIO_->SetEditType(edtNone);
    meFIO_->SetWholeLength(182);
    lbOsn_ = named(new QLabel(QStringLiteral("Документ"), gbSigner), "lbOsn");
    meOsn_ = named(new TMaskedEdit(gbSigner), "meOsn");
    meOsn_->SetEditType(edtNone);
    lbUL_ = named(new QLabel(QStringLiteral("Организация - представитель"), gbSigner), "lbUL");
    meUL_ = named(new TMaskedEdit(gbSigner), "meUL");
    meUL_->SetEditType(edtNone);
    meUL_->SetWholeLength(182);
    int row = 0;
    for (auto [label, edit] : {std::pair<QLabel*, TMaskedEdit*>{lbFIO_, meFIO_}, {lbOsn_, meOsn_}, {lbUL_, meUL_}}) {
        label->setBuddy(edit);
        edit->setMaximumWidth(620);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        ++row;
    }
    fields->setColumnStretch(2, 1);
    fields->setColumnMinimumWidth(1, 360);
    signer->addLayout(fields);
    signer->addStretch(1);
    rbGiveSelf_->setChecked(true);
    page->addWidget(gbSigner, 1);

    // Design state: the state of a 3-НДФЛ return signed in person.
    for (QWidget* w : {static_cast<QWidget*>(lbFIO_), static_cast<QWidget*>(meFIO_), static_cast<QWidget*>(lbOsn_),
                       static_cast<QWidget*>(meOsn_), static_cast<QWidget*>(lbUL_), static_cast<QWidget*>(meUL_)})
        w->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(lbSupposeIncome_), static_cast<QWidget*>(meSupposeIncome_),
                       static_cast<QWidget*>(lbUL_), static_cast<QWidget*>(meUL_), static_cast<QWidget*>(rbGiveByMail_)})
        w->hide();
    meSupposeIncome_->setEnabled(false);

    connect(rbSimple_, &QRadioButton::clicked, this, [this] { rbSimpleClick(); });
    connect(rbNeRez_, &QRadioButton::clicked, this, [this] { rbNeRezClick(); });
    connect(rb4ndfl_, &QRadioButton::clicked, this, [this] { rb4ndflClick(); });
    connect(chbIncomeInquiry_, &QCheckBox::clicked, this, [this] { chbIncomeInquiryClick(); });
    connect(chbIncomeCurrency_, &QCheckBox::clicked, this, [this] { chbIncomeCurrencyClick(); });
    connect(chbIncomeBusiness_, &QCheckBox::clicked, this, [this] { chbIncomeBusinessClick(); });
    connect(chbInvestTov_, &QCheckBox::clicked, this, [this] { chbInvestTovClick(); });
    connect(rbGiveSelf_, &QRadioButton::clicked, this, [this] { rbGiveSelfClick(); });
    connect(rbGiveTrustFase_, &QRadioButton::clicked, this, [this] { rbGiveTrustFaseClick(); });
    connect(rbGiveByMail_, &QRadioButton::clicked, this, [this] { rbGiveByMailClick(); });
    connect(chbAutoCalculateApp_, &QCheckBox::clicked, this, [this] { chbAutoCalculateAppClick(); });
    connect(bnInspection_, &QPushButton::clicked, this, [this] { bnInspectionClick(); });
    // A code typed by hand (no directory) has no office name.
    connect(meInspection_, &QLineEdit::textEdited, this, [this] { inspectionName_.clear(); });
    for (QRadioButton* category : {rbPredp_, rbFermer_, rbNotarius_, rbAdvokat_, rbFLProch_, rbArbitr_})
        connect(category, &QRadioButton::clicked, this, [] { SendDeclChanged(); });
    connect(dtGetDate_, &QDateEdit::dateChanged, this, [] { SendDeclChanged(); });
}

// One table serves loading and SaveData, in the order the controls load:
// the click rules that loading runs depend on it (the return type comes last).
void TfrInitialData::bindControls() {
    auto& b = binding_;
    b.Text(meInspection_, &mTDeclaration::InspectionCode);
    b.Bind([this](const mTDeclaration& d) { inspectionName_ = QString::fromStdString(d.InspectionName); },
           [this](mTDeclaration& d) { d.InspectionName = inspectionName_.toStdString(); });
    b.Bind(
        [this](const mTDeclaration& d) {
            loadedSigningDate_ = d.SigningDate.days;
            loadedSigningQDate_ = toQDate(d.SigningDate);
            if (loadedSigningQDate_.isValid())
                dtGetDate_->setDate(loadedSigningQDate_);
        },
        [this](mTDeclaration& d) {
            // Kept exactly (time of day, or a value the picker cannot show)
            // unless the picker was changed.
            const QDate shown = dtGetDate_->date();
            d.SigningDate.days = loadedSigningDate_;
            if (loadedSigningQDate_.isValid() && shown != loadedSigningQDate_)
                if (std::optional<TDateTime> date = encodeDate(shown.year(), shown.month(), shown.day()))
                    d.SigningDate = *date;
        });
    // Three digits on screen; a larger number from a file stays as stored
    // unless the field is edited.
    BindKept(b, meNumVer_, &mTDeclaration::CorrectionNumber);
    const auto select = [this](QAbstractButton* radio) { selectRadio(static_cast<QRadioButton*>(radio)); };
    b.Choice({{rbGiveSelf_, kSignedInPerson},
                                {rbGiveTrustFase_, kSignedByPersonRepresentative},
                                {rbGiveByMail_, kSignedByOrganisation}},
                               &mTDeclaration::ConfirmationKind, rbGiveSelf_, select);
    // A representative's text is kept on screen while its field is disabled,
    // but only an enabled field is saved.
    for (const auto& [shown, stored] : {std::pair{meFIO_, &mTDeclaration::RepresentativeName},
                                        std::pair{meOsn_, &mTDeclaration::RepresentativeDocument},
                                        std::pair{meUL_, &mTDeclaration::RepresentativeOrganisation}}) {
        TMaskedEdit* edit = shown;
        std::string mTDeclaration::*field = stored;
        b.Bind([edit, field](const mTDeclaration& d) { binding::setText(edit, d.*field); },
               [this, edit, field](mTDeclaration& d) {
                   d.*field = !edit->text().isEmpty() && edit->isEnabledTo(this) ? binding::text(edit) : std::string();
               });
    }
    // The unused category 4 shows, and is saved back, as "another individual".
    b.Choice({{rbPredp_, kCategoryEntrepreneur},
                                {rbFermer_, kCategoryFarmer},
                                {rbNotarius_, kCategoryNotary},
                                {rbAdvokat_, kCategoryLawyer},
                                {rbFLProch_, kCategoryOther},
                                {rbArbitr_, kCategoryArbitration}},
                               &mTDeclaration::TaxpayerCategory, rbFLProch_, select);
    b.Bind(
        [this](const mTDeclaration& d) {
            setBox(chbIncomeInquiry_, d.IncomeKinds & kIncomeRF);
            setBox(chbIncomeCurrency_, d.IncomeKinds & kIncomeCurrency);
            setBox(chbIncomeBusiness_, d.IncomeKinds & kIncomeBusiness);
            setBox(chbInvestTov_, d.IncomeKinds & kIncomeInvestTov);
        },
        [this](mTDeclaration& d) {
            d.SetIncomeKinds(IncomeKindsFromBoxes(d.IncomeKinds, chbIncomeInquiry_->isChecked(),
                                                  chbIncomeCurrency_->isChecked(), chbIncomeBusiness_->isChecked(),
                                                  chbInvestTov_->isChecked()));
        });
    // The field shows whole roubles; a stored amount with kopecks is kept
    // exactly unless the field is changed.
    b.Bind(
        [this](const mTDeclaration& d) {
            const int64_t roubles = d.EstimatedIncome.units() / Currency::kUnitsPerRouble;
            meSupposeIncome_->setText(roubles > 0 ? QString::number(roubles) : QString());
            loadedEstimatedUnits_ = d.EstimatedIncome.units();
            estimatedIncomeEdited_ = false;
        },
        [this](mTDeclaration& d) {
            d.EstimatedIncome = estimatedIncomeEdited_ ? Currency::fromRoubles(meSupposeIncome_->text().toLongLong())
                                                       : Currency::fromUnits(loadedEstimatedUnits_);
        });
    b.Bind(
        [this](const mTDeclaration& d) {
            binding::setNumber(meAppendixes_, d.SupportingSheets);
            chbAutoCalculateApp_->setChecked(false);
        },
        [this](mTDeclaration& d) {
            if (chbAutoCalculateApp_->isChecked()) {
                d.AutoCountSheets = 1;
            } else {
                d.AutoCountSheets = 0;
                d.SetSupportingSheets(binding::number(meAppendixes_));
            }
        });
    b.Choice(
        {{rbSimple_, kReturnResident}, {rbNeRez_, kReturnNonResident}, {rb4ndfl_, kReturn4NDFL}},
        &mTDeclaration::ReturnKind, rbSimple_, select);
}

void TfrInitialData::loadControls() {
    // Without a tax-office directory the code is typed in; with one it is only
    // chosen from the directory.
    applyInspectionDirectory();
    meNumVer_->setEnabled(true);
    binding_.LoadFrom(Declaration());
    returnKindShown_ = shownReturnKind();
    applyViewState();
}

// A decimal separator typed into the estimated income is refused with a
// word, not dropped: dropping it made "150000,50" read 15000050 roubles.
bool TfrInitialData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == meSupposeIncome_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && IsDecimalSeparatorKey(typed[0])) {
            Services().Inform(WholeRoublesMessage());
            return true;
        }
    }
    return TThinkingFrame::eventFilter(watched, event);
}

void TfrInitialData::setBox(QCheckBox* box, bool checked) {
    if (box->isChecked() == checked)
        return;
    box->setChecked(checked);
    runRule(box);
}

void TfrInitialData::selectRadio(QRadioButton* radio) {
    if (radio->isChecked())
        return;
    radio->setChecked(true);
    runRule(radio);
}

void TfrInitialData::runRule(QObject* control) {
    if (control == rbSimple_) rbSimpleClick();
    else if (control == rbNeRez_) rbNeRezClick();
    else if (control == rb4ndfl_) rb4ndflClick();
    else if (control == chbIncomeInquiry_) chbIncomeInquiryClick();
    else if (control == chbIncomeCurrency_) chbIncomeCurrencyClick();
    else if (control == chbIncomeBusiness_) chbIncomeBusinessClick();
    else if (control == chbInvestTov_) chbInvestTovClick();
    else if (control == rbGiveSelf_) rbGiveSelfClick();
    else if (control == rbGiveTrustFase_) rbGiveTrustFaseClick();
    else if (control == rbGiveByMail_) rbGiveByMailClick();
    else SendDeclChanged(); // the categories
}

int TfrInitialData::shownReturnKind() const {
    if (rbNeRez_->isChecked())
        return kReturnNonResident;
    if (rb4ndfl_->isChecked())
        return kReturn4NDFL;
    return kReturnResident;
}

uint8_t TfrInitialData::shownIncomeKinds() const {
    return IncomeKindsFromBoxes(Declaration().IncomeKinds, chbIncomeInquiry_->isChecked(),
                                chbIncomeCurrency_->isChecked(), chbIncomeBusiness_->isChecked(),
                                chbInvestTov_->isChecked());
}

uint8_t TfrInitialData::shownConfirmationKind() const {
    if (rbGiveByMail_->isChecked())
        return kSignedByOrganisation;
    return rbGiveTrustFase_->isChecked() ? kSignedByPersonRepresentative : kSignedInPerson;
}

// Every enabled and shown state of the page and the page buttons it decides
// follow from what the page shows now.
void TfrInitialData::applyViewState() {
    const TInitialViewState v = InitialViewState(static_cast<uint8_t>(shownReturnKind()), shownIncomeKinds(),
                                                 shownConfirmationKind());
    chbIncomeInquiry_->setEnabled(v.inquiryEnabled);
    chbIncomeCurrency_->setEnabled(v.currencyEnabled);
    chbIncomeBusiness_->setEnabled(v.businessEnabled);
    chbInvestTov_->setEnabled(v.investTovEnabled);
    lbComment_->setEnabled(v.commentEnabled);
    chbAutoCalculateApp_->setEnabled(v.commentEnabled);
    rbFLProch_->setEnabled(v.otherCategoriesEnabled);
    rbArbitr_->setEnabled(v.otherCategoriesEnabled);
    lbSupposeIncome_->setVisible(v.estimatedIncomeShown);
    meSupposeIncome_->setVisible(v.estimatedIncomeShown);
    meSupposeIncome_->setEnabled(v.estimatedIncomeEnabled);
    for (QWidget* w : {static_cast<QWidget*>(rbGiveByMail_), static_cast<QWidget*>(lbUL_), static_cast<QWidget*>(meUL_)})
        w->setVisible(v.organisationSignerShown);
    for (QWidget* w : {static_cast<QWidget*>(lbFIO_), static_cast<QWidget*>(meFIO_), static_cast<QWidget*>(lbOsn_),
                       static_cast<QWidget*>(meOsn_)})
        w->setEnabled(v.representativeEnabled);
    lbUL_->setEnabled(v.organisationEnabled);
    meUL_->setEnabled(v.organisationEnabled);
    Services().EnablePageButton(TPageId::RussianIncome, v.buttons.russianIncome);
    Services().EnablePageButton(TPageId::ForeignIncome, v.buttons.foreignIncome);
    Services().EnablePageButton(TPageId::BusinessIncome, v.buttons.businessIncome);
    Services().EnablePageButton(TPageId::InvestTov, v.buttons.investTov);
    Services().EnablePageButton(TPageId::Deduction, v.buttons.deduction);
}

// The records of every kind in `kinds` that the return holds go when the
// kind is switched off: the user is asked first, kind by kind. False when
// the user keeps them.
bool TfrInitialData::mayDiscard(uint8_t kinds) {
    if (discardConfirmed_ || Services().PageLoading())
        return true;
    for (uint8_t kind : {kIncomeRF, kIncomeCurrency, kIncomeBusiness, kIncomeInvestTov})
        if ((kinds & kind) && HasIncomeKindData(Declaration(), kind) && !Services().Confirm(DiscardQuestion(kind)))
            return false;
    return true;
}

// The kinds whose boxes are ticked among `kinds`.
uint8_t TfrInitialData::tickedKinds(uint8_t kinds) const { return shownIncomeKinds() & kinds; }

// The kind shown before, when the user keeps the records a switch would discard.
void TfrInitialData::restoreReturnKind() {
    QRadioButton* previous = returnKindShown_ == kReturnNonResident ? rbNeRez_
                             : returnKindShown_ == kReturn4NDFL     ? rb4ndfl_
                                                                    : rbSimple_;
    previous->setChecked(true);
}

// The return kind's rules tidy what the new kind has no place for (income
// kinds, a signer, a category) only when the user switches the kind. A return
// being loaded keeps everything it holds, shown as it is: the whole-return
// check names what does not fit, and nothing is dropped unasked.

// The user's switch to a return kind without room for the kinds of `boxes`:
// asks before their records go, then unticks them (their own rules must not
// ask again). False, with the kind shown before restored, when the user keeps them.
bool TfrInitialData::switchKindDropping(std::initializer_list<QCheckBox*> boxes) {
    uint8_t kinds = 0;
    for (QCheckBox* box : boxes)
        kinds |= box == chbIncomeInquiry_    ? kIncomeRF
                 : box == chbIncomeCurrency_ ? kIncomeCurrency
                 : box == chbIncomeBusiness_ ? kIncomeBusiness
                                             : kIncomeInvestTov;
    if (!mayDiscard(tickedKinds(kinds))) {
        restoreReturnKind();
        return false;
    }
    SendDeclChanged();
    discardConfirmed_ = true;
    for (QCheckBox* box : boxes)
        setBox(box, false);
    discardConfirmed_ = false;
    return true;
}

void TfrInitialData::rbSimpleClick() {
    if (!Services().PageLoading()) {
        SendDeclChanged();
        // The annual return has no representative organisation: that signer
        // falls back to a representative who is a natural person.
        if (rbGiveByMail_->isChecked())
            selectRadio(rbGiveTrustFase_);
    }
    returnKindShown_ = kReturnResident;
    applyViewState();
}

void TfrInitialData::rbNeRezClick() {
    if (!Services().PageLoading()) {
        if (!switchKindDropping({chbIncomeCurrency_, chbIncomeBusiness_}))
            return;
        if (rbGiveByMail_->isChecked())
            selectRadio(rbGiveTrustFase_);
    }
    returnKindShown_ = kReturnNonResident;
    applyViewState();
}

void TfrInitialData::rb4ndflClick() {
    if (!Services().PageLoading()) {
        if (!switchKindDropping({chbIncomeCurrency_, chbIncomeBusiness_, chbIncomeInquiry_, chbInvestTov_}))
            return;
        if (rbFLProch_->isChecked() || rbArbitr_->isChecked())
            selectRadio(rbPredp_);
    }
    gbAppendixes_->hide();
    returnKindShown_ = kReturn4NDFL;
    applyViewState();
}

// Unticking a box whose kind has records asks first; "Нет" ticks it again.
bool TfrInitialData::keepBox(QCheckBox* box, uint8_t kind) {
    if (box->isChecked() || mayDiscard(kind))
        return false;
    box->setChecked(true);
    return true;
}

void TfrInitialData::chbIncomeInquiryClick() {
    if (keepBox(chbIncomeInquiry_, kIncomeRF))
        return;
    SendDeclChanged();
    // The Russian-source records go at once, not at the next save.
    if (!chbIncomeInquiry_->isChecked())
        Declaration().SetIncomeKinds(Declaration().IncomeKinds & ~kIncomeRF);
    applyViewState();
}

void TfrInitialData::chbIncomeCurrencyClick() {
    if (keepBox(chbIncomeCurrency_, kIncomeCurrency))
        return;
    SendDeclChanged();
    applyViewState();
}

void TfrInitialData::chbIncomeBusinessClick() {
    if (keepBox(chbIncomeBusiness_, kIncomeBusiness))
        return;
    SendDeclChanged();
    if (!chbIncomeBusiness_->isChecked())
        meSupposeIncome_->clear();
    applyViewState();
}

void TfrInitialData::chbInvestTovClick() {
    if (keepBox(chbInvestTov_, kIncomeInvestTov))
        return;
    SendDeclChanged();
    applyViewState();
}

void TfrInitialData::rbGiveSelfClick() {
    applyViewState();
    SendDeclChanged();
}

void TfrInitialData::rbGiveTrustFaseClick() {
    applyViewState();
    SendDeclChanged();
}

void TfrInitialData::rbGiveByMailClick() {
    applyViewState();
    SendDeclChanged();
}

void TfrInitialData::chbAutoCalculateAppClick() {
    SendDeclChanged();
    meAppendixes_->setEnabled(!chbAutoCalculateApp_->isChecked());
}

// "..." stays enabled: the hint and the help send the user to it. With a
// directory it opens the pick list; without one it offers the classifier
// import or typing the code.
void TfrInitialData::applyInspectionDirectory() {
    const bool directory = Services().InspectionDirectory() != nullptr;
    meInspection_->setEnabled(!directory);
    meInspection_->setFocusPolicy(directory ? Qt::NoFocus : Qt::StrongFocus);
    bnInspection_->setEnabled(true);
}

void TfrInitialData::bnInspectionClick() {
    TCodeDirectory* directory = Services().InspectionDirectory();
    if (!directory) {
        if (Services().Confirm(QString::fromUtf8(kNoInspectionDirectoryQuestion))) {
            Services().ImportInspectionClassifier();
            directory = Services().InspectionDirectory();
            applyInspectionDirectory();
        }
        if (!directory) {
            meInspection_->setFocus();
            meInspection_->selectAll();
            return;
        }
    }
    const std::optional<TCodeChoice> chosen = directory->Choose(this, meInspection_->text());
    if (chosen && (chosen->code != meInspection_->text() || chosen->name != inspectionName_)) {
        meInspection_->setText(chosen->code);
        inspectionName_ = chosen->name;
        SendDeclChanged();
    }
}

void TfrInitialData::SaveData() { binding_.SaveTo(Declaration()); }

uint16_t TfrInitialData::CheckData() {
    for (const TPageProblem& problem : InitialDataProblems(Declaration())) {
        const int answer = Services().AskCheck({kSection, problem.message, true, true});
        if (answer == kCheckFix)
            return problem.code;
        if (answer == kCheckSkipAll)
            return 0;
    }
    return 0;
}

void TfrInitialData::FocusError(uint16_t code) {
    switch (code) {
    case kInitialInspection:
        if (Services().InspectionDirectory()) {
            bnInspection_->setFocus();
            bnInspectionClick();
        } else {
            meInspection_->setFocus();
        }
        break;
    case kInitialEstimatedIncome: meSupposeIncome_->setFocus(); break;
    case kInitialRepresentativeName: meFIO_->setFocus(); break;
    case kInitialRepresentativeDocument: meOsn_->setFocus(); break;
    case kInitialRepresentativeOrganisation: meUL_->setFocus(); break;
    default: break;
    }
}

} // namespace velmar
