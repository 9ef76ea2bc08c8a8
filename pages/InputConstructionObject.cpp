#include "pages/InputConstructionObject.h"

#include "pages/DateEdit.h"

#include "pages/DeductWidgets.h"
#include "pages/FieldBinding.h"
#include "pages/InputRegionName.h"
#include "pages/MaskedEdit.h"
#include "pages/TextRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmar {

namespace {

TMaskedEdit* textEdit(QWidget* parent, const char* name, int length) {
    auto* edit = Named(new TMaskedEdit(parent), name);
    edit->SetEditType(edtNone);
    edit->SetWholeLength(static_cast<uint16_t>(length));
    return edit;
}

} // namespace

TfmConstructionObject::TfmConstructionObject(QWidget* parent, const mTConstructionDeductObj& object)
    : TInputDialog(parent), original_(object) {
    setObjectName(QStringLiteral("TfmConstructionObject"));
    setWindowTitle(QStringLiteral("Объект имущественного вычета"));

    auto* gbObject = Named(new QGroupBox(QStringLiteral("  Объект"), this), "gbObject");
    cbObjectKind_ = NewCodeCombo(gbObject, "cbObjectKind", ObjectKindChoices(), QStringLiteral("(не выбрано)"));
    cbOwnershipKind_ =
        NewCodeCombo(gbObject, "cbOwnershipKind", OwnershipKindChoices(), QStringLiteral("(не выбрано)"));
    cbTaxpayerSign_ = NewCodeCombo(gbObject, "cbTaxpayerSign", TaxpayerSignChoices(), QStringLiteral("(не выбрано)"));
    auto* objectForm = new QFormLayout(gbObject);
    objectForm->addRow(QStringLiteral("Наименование объекта"), cbObjectKind_);
    objectForm->addRow(QStringLiteral("Вид собственности"), cbOwnershipKind_);
    objectForm->addRow(QStringLiteral("Признак налогоплательщика"), cbTaxpayerSign_);
    Body()->addWidget(gbObject);

    auto* gbAddress = Named(new QGroupBox(QStringLiteral("  Адрес объекта"), this), "gbAddress");
    mePostIndex_ = NewNumberEdit(gbAddress, "mePostIndex", 6, 70);
    meRegion_ = NewNumberEdit(gbAddress, "meRegion", 2, 40);
    bnRegion_ = Named(new QPushButton(QStringLiteral("..."), gbAddress), "bnRegion");
    bnRegion_->setFixedWidth(32);
    bnRegion_->setToolTip(QStringLiteral("Выбрать регион из справочника"));
    connect(bnRegion_, &QPushButton::clicked, this, [this] {
        // The object's region is kept as its two-digit text.
        if (const std::optional<TCodeChoice> region = ChooseRegion(this, TrimmedText(meRegion_->text()).toInt()))
            meRegion_->setText(region->code);
    });
    meDistrict_ = textEdit(gbAddress, "meDistrict", 50);
    meCity_ = textEdit(gbAddress, "meCity", 50);
    meLocality_ = textEdit(gbAddress, "meLocality", 50);
    meStreet_ = textEdit(gbAddress, "meStreet", 50);
    meHouse_ = textEdit(gbAddress, "meHouse", 8);
    meBuilding_ = textEdit(gbAddress, "meBuilding", 8);
    meFlat_ = textEdit(gbAddress, "meFlat", 8);
    for (TMaskedEdit* short_ : {meHouse_, meBuilding_, meFlat_})
        short_->setFixedWidth(70);
    auto* address = new QGridLayout(gbAddress);
    address->setHorizontalSpacing(8);
    int row = 0;
    auto* indexRow = new QHBoxLayout;
    indexRow->addWidget(mePostIndex_);
    indexRow->addSpacing(16);
    indexRow->addWidget(new QLabel(QStringLiteral("Код региона"), gbAddress));
    indexRow->addWidget(meRegion_);
    indexRow->addWidget(bnRegion_);
    indexRow->addStretch(1);
    address->addWidget(new QLabel(QStringLiteral("Индекс"), gbAddress), row, 0);
    address->addLayout(indexRow, row++, 1);
    const std::pair<const char*, TMaskedEdit*> lines[] = {
        {"Район", meDistrict_}, {"Город", meCity_}, {"Населенный пункт", meLocality_}, {"Улица", meStreet_}};
    for (const auto& [caption, edit] : lines) {
        address->addWidget(new QLabel(QString::fromUtf8(caption), gbAddress), row, 0);
        address->addWidget(edit, row++, 1);
    }
    auto* houseRow = new QHBoxLayout;
    houseRow->addWidget(meHouse_);
    houseRow->addSpacing(16);
    houseRow->addWidget(new QLabel(QStringLiteral("Корпус"), gbAddress));
    houseRow->addWidget(meBuilding_);
    houseRow->addSpacing(16);
    houseRow->addWidget(new QLabel(QStringLiteral("Квартира"), gbAddress));
    houseRow->addWidget(meFlat_);
    houseRow->addStretch(1);
    address->addWidget(new QLabel(QStringLiteral("Дом"), gbAddress), row, 0);
    address->addLayout(houseRow, row++, 1);
    address->setColumnStretch(1, 1);
    Body()->addWidget(gbAddress);

    auto* gbDates = Named(new QGroupBox(QStringLiteral("  Даты и доля"), this), "gbDates");
    chbAct_ = Named(new QCheckBox(QStringLiteral("Право подтверждено актом о передаче (долевое строительство)"), gbDates),
                    "chbAct");
    lbActDate_ = new QLabel(QStringLiteral("Дата акта о передаче"), gbDates);
    dtActDate_ = NewDateEdit(gbDates, "dtActDate");
    lbRegDate_ = new QLabel(QStringLiteral("Дата регистрации права собственности на жилье"), gbDates);
    dtRegDate_ = NewDateEdit(gbDates, "dtRegDate");
    lbLandDate_ = new QLabel(QStringLiteral("Дата регистрации права собственности на землю"), gbDates);
    dtLandDate_ = NewDateEdit(gbDates, "dtLandDate");
    lbApplicationDate_ = new QLabel(QStringLiteral("Дата заявления о распределении вычета"), gbDates);
    dtApplicationDate_ = NewDateEdit(gbDates, "dtApplicationDate");
    meStartYear_ = NewNumberEdit(gbDates, "meStartYear", 4, 60);
    lbShare_ = new QLabel(QStringLiteral("Доля в праве собственности"), gbDates);
    shareRow_ = new QWidget(gbDates);
    meShareNumerator_ = NewNumberEdit(shareRow_, "meShareNumerator", 6, 60);
    meShareDenominator_ = NewNumberEdit(shareRow_, "meShareDenominator", 6, 60);
    auto* share = new QHBoxLayout(shareRow_);
    share->setContentsMargins(0, 0, 0, 0);
    share->addWidget(meShareNumerator_);
    share->addWidget(new QLabel(QStringLiteral("/"), shareRow_));
    share->addWidget(meShareDenominator_);
    share->addStretch(1);
    chbPensioner_ = Named(
        new QCheckBox(QStringLiteral("Пенсионер: остаток вычета переносится на предшествующие периоды (п.10 ст.220)"),
                      gbDates),
        "chbPensioner");
    auto* dates = new QGridLayout(gbDates);
    dates->addWidget(chbAct_, 0, 0, 1, 2);
    dates->addWidget(lbActDate_, 1, 0);
    dates->addWidget(dtActDate_, 1, 1, Qt::AlignLeft);
    dates->addWidget(lbRegDate_, 2, 0);
    dates->addWidget(dtRegDate_, 2, 1, Qt::AlignLeft);
    dates->addWidget(lbLandDate_, 3, 0);
    dates->addWidget(dtLandDate_, 3, 1, Qt::AlignLeft);
    dates->addWidget(lbApplicationDate_, 4, 0);
    dates->addWidget(dtApplicationDate_, 4, 1, Qt::AlignLeft);
    dates->addWidget(new QLabel(QStringLiteral("Год, в котором впервые получен вычет"), gbDates), 5, 0);
    dates->addWidget(meStartYear_, 5, 1, Qt::AlignLeft);
    dates->addWidget(lbShare_, 6, 0);
    dates->addWidget(shareRow_, 6, 1);
    dates->addWidget(chbPensioner_, 7, 0, 1, 2);
    dates->setColumnStretch(1, 1);
    Body()->addWidget(gbDates);

    auto* gbAmounts = Named(new QGroupBox(QStringLiteral("  Расходы"), this), "gbAmounts");
    meExpenses_ = NewAmountEdit(gbAmounts, "meExpenses");
    meInterest_ = NewAmountEdit(gbAmounts, "meInterest");
    auto* amounts = new QFormLayout(gbAmounts);
    amounts->addRow(QStringLiteral("Расходы на приобретение (строительство)"), meExpenses_);
    amounts->addRow(QStringLiteral("Уплаченные проценты по кредитам (займам)"), meInterest_);
    Body()->addWidget(gbAmounts);

    // Load.
    SetComboCode(cbObjectKind_, object.ObjectKind);
    SetComboCode(cbOwnershipKind_, object.OwnershipKind);
    SetComboCode(cbTaxpayerSign_, object.TaxpayerSign);
    const std::pair<TMaskedEdit*, const std::string*> texts[] = {
        {mePostIndex_, &object.PostIndex}, {meRegion_, &object.RegionCode}, {meDistrict_, &object.District},
        {meCity_, &object.City},           {meLocality_, &object.Locality}, {meStreet_, &object.Street},
        {meHouse_, &object.House},         {meBuilding_, &object.Building}, {meFlat_, &object.Flat}};
    for (const auto& [edit, value] : texts)
        binding::setText(edit, *value);
    chbAct_->setChecked(object.InvestFlag != 0);
    LoadDate(dtActDate_, object.PurchaseDate);
    LoadDate(dtRegDate_, object.OwnershipRegDate);
    LoadDate(dtLandDate_, object.LandRegDate);
    LoadDate(dtApplicationDate_, object.ApplicationDate);
    const int startYear = YearOfDate(object.PrivilegeStartDate);
    meStartYear_->setText(startYear > 0 ? QString::number(startYear) : QString());
    binding::setNumber(meShareNumerator_, object.ShareNumerator);
    binding::setNumber(meShareDenominator_, object.ShareDenominator);
    chbPensioner_->setChecked(object.IsPensioner != 0);
    binding::setAmount(meExpenses_, object.ObjectExpenses);
    binding::setAmount(meInterest_, object.ObjectInterest);

    for (QComboBox* combo : {cbObjectKind_, cbOwnershipKind_, cbTaxpayerSign_})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfmConstructionObject::updateView);
    connect(chbAct_, &QCheckBox::toggled, this, &TfmConstructionObject::updateView);
    for (TDateEdit* date : {dtActDate_, dtRegDate_})
        connect(date, &TDateEdit::dateChanged, this, &TfmConstructionObject::updateView);
    updateView();
}

mTConstructionDeductObj TfmConstructionObject::Object() const {
    mTConstructionDeductObj o = original_;
    o.ObjectKind = ComboCode(cbObjectKind_);
    o.OwnershipKind = ComboCode(cbOwnershipKind_);
    o.TaxpayerSign = ComboCode(cbTaxpayerSign_);
    const std::pair<TMaskedEdit*, std::string*> texts[] = {
        {mePostIndex_, &o.PostIndex}, {meRegion_, &o.RegionCode}, {meDistrict_, &o.District},
        {meCity_, &o.City},           {meLocality_, &o.Locality}, {meStreet_, &o.Street},
        {meHouse_, &o.House},         {meBuilding_, &o.Building}, {meFlat_, &o.Flat}};
    for (const auto& [edit, value] : texts)
        *value = binding::text(edit);
    // The act flag lives in `InvestFlag`, the act's date in `PurchaseDate`.
    o.InvestFlag = chbAct_->isChecked() ? 1 : 0;
    o.PurchaseDate = SavedDate(dtActDate_);
    o.OwnershipRegDate = SavedDate(dtRegDate_);
    o.LandRegDate = SavedDate(dtLandDate_);
    o.ApplicationDate = SavedDate(dtApplicationDate_);
    // The year the deduction was first used, kept as 1 January of that year;
    // an unchanged year keeps the stored date.
    const int year = TrimmedText(meStartYear_->text()).toInt();
    if (year != YearOfDate(original_.PrivilegeStartDate))
        o.PrivilegeStartDate = year > 0 ? PrivilegeStartOfYear(year) : TDateTime{};
    o.ShareNumerator = binding::number(meShareNumerator_);
    o.ShareDenominator = binding::number(meShareDenominator_);
    o.IsPensioner = chbPensioner_->isChecked() ? 1 : 0;
    binding::amount(meExpenses_, o.ObjectExpenses);
    binding::amount(meInterest_, o.ObjectInterest);
    return o;
}

void TfmConstructionObject::updateView() {
    const TObjectDialogView view = ObjectDialogView(Object());
    lbActDate_->setVisible(view.actDate);
    dtActDate_->setVisible(view.actDate);
    lbRegDate_->setVisible(view.registrationDate);
    dtRegDate_->setVisible(view.registrationDate);
    lbLandDate_->setVisible(view.landDate);
    dtLandDate_->setVisible(view.landDate);
    lbApplicationDate_->setVisible(view.applicationDate);
    dtApplicationDate_->setVisible(view.applicationDate);
    lbShare_->setVisible(view.share);
    shareRow_->setVisible(view.share);
}

} // namespace velmar
