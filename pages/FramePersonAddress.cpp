#include "pages/FramePersonAddress.h"

#include "check/PersonChecks.h"
#include "model/DeclClasses.h"
#include "pages/DeclChanged.h"
#include "pages/InputRegionName.h"
#include "pages/MaskedEdit.h"
#include "pages/PersonDataRules.h"
#include "pages/PersonPageParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmar {

TfrPersonAddress::TfrPersonAddress(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TThinkingFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrPersonAddress"));
    buildControls();
    bindControls();
    const mTPersonInformation& person = *Declaration().Person;
    regionCode_ = person.RegionCode;
    regionName_ = QString::fromStdString(person.RegionName);
    pnlRegion_->setText(regionName_);
    binding_.LoadFrom(person);
    gbPhone_->setVisible(addressPhoneShown(Declaration().ReturnKind));
}

void TfrPersonAddress::buildControls() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);

    gbAddress_ = named(new QGroupBox(QStringLiteral("  Адрес в Российской Федерации"), this), "gbAddress");
    auto* grid = new QGridLayout(gbAddress_);
    grid->setHorizontalSpacing(10);
    rbReg_ = named(new QRadioButton(QStringLiteral("жительства"), gbAddress_), "rbReg");
    rbPreb_ = named(new QRadioButton(QStringLiteral("пребывания"), gbAddress_), "rbPreb");
    rbReg_->setChecked(true);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(named(new QLabel(QStringLiteral("Адрес места"), gbAddress_), "lbAddressKind"));
    kindRow->addWidget(rbReg_);
    kindRow->addWidget(rbPreb_);
    kindRow->addStretch(1);
    grid->addLayout(kindRow, 0, 0, 1, 4);

    auto label = [&](const char* name, const QString& text, QWidget* buddy) {
        auto* l = named(new QLabel(text, gbAddress_), name);
        l->setBuddy(buddy);
        return l;
    };
    mePostIndex_ = personEdit(gbAddress_, "mePostIndex", edtDigital, 6);
    mePostIndex_->setFixedWidth(80);
    meOKATO_ = personEdit(gbAddress_, "meOKATO", edtDigital, 11);
    meOKATO_->setMinimumWidth(100);
    meOKATO_->setMaximumWidth(130);
    grid->addWidget(label("lbPostIndex", QStringLiteral("Почтовый индекс"), mePostIndex_), 1, 0);
    grid->addWidget(mePostIndex_, 1, 1, Qt::AlignLeft);
    grid->addWidget(label("lbOKATO", QStringLiteral("ОКТМО"), meOKATO_), 1, 2);
    grid->addWidget(meOKATO_, 1, 3, Qt::AlignLeft);

    pnlRegion_ = named(new QLabel(gbAddress_), "pnlRegion");
    pnlRegion_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlRegion_->setMinimumHeight(24);
    pnlRegion_->setWordWrap(true);
    bnRegion_ = named(new QPushButton(QStringLiteral("..."), gbAddress_), "bnRegion");
    bnRegion_->setFixedWidth(32);
    bnRegion_->setToolTip(QStringLiteral("Выбрать регион из справочника"));
    auto* regionRow = new QHBoxLayout;
    regionRow->addWidget(pnlRegion_, 1);
    regionRow->addWidget(bnRegion_);
    grid->addWidget(label("lbRegion", QStringLiteral("Регион"), bnRegion_), 2, 0);
    grid->addLayout(regionRow, 2, 1, 1, 3);

    meDistrict_ = personEdit(gbAddress_, "meDistrict", edtNone, 50);
    meCity_ = personEdit(gbAddress_, "meCity", edtNone, 50);
    meArea_ = personEdit(gbAddress_, "meArea", edtNone, 50);
    meStreet_ = personEdit(gbAddress_, "meStreet", edtNone, 50);
    grid->addWidget(label("lbDistrict", QStringLiteral("Район"), meDistrict_), 3, 0);
    grid->addWidget(meDistrict_, 3, 1, 1, 3);
    grid->addWidget(label("lbCity", QStringLiteral("Город"), meCity_), 4, 0);
    grid->addWidget(meCity_, 4, 1, 1, 3);
    grid->addWidget(label("lbArea", QStringLiteral("Населенный пункт"), meArea_), 5, 0);
    grid->addWidget(meArea_, 5, 1, 1, 3);
    grid->addWidget(label("lbStreet", QStringLiteral("Улица"), meStreet_), 6, 0);
    grid->addWidget(meStreet_, 6, 1, 1, 3);

    meHouse_ = personEdit(gbAddress_, "meHouse", edtNone, 20);
    meBuilding_ = personEdit(gbAddress_, "meBuilding", edtNone, 20);
    meFlat_ = personEdit(gbAddress_, "meFlat", edtNone, 20);
    auto* houseRow = new QHBoxLayout;
    houseRow->setSpacing(8);
    for (auto [name, text, edit] : {std::tuple{"lbHouse", "Дом", meHouse_}, std::tuple{"lbBuilding", "Корпус", meBuilding_},
                                    std::tuple{"lbFlat", "Квартира", meFlat_}}) {
        edit->setMinimumWidth(50);
        edit->setMaximumWidth(90);
        if (edit != meHouse_)
            houseRow->addWidget(label(name, QString::fromUtf8(text), edit));
        houseRow->addWidget(edit);
    }
    houseRow->addStretch(1);
    grid->addWidget(label("lbHouse", QStringLiteral("Дом"), meHouse_), 7, 0);
    grid->addLayout(houseRow, 7, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    page->addWidget(gbAddress_);

    gbPhone_ = named(new QGroupBox(QStringLiteral("  Контактный телефон"), this), "gbPhone");
    meHomePhone_ = personEdit(gbPhone_, "meHomePhone", edtPhone, 20);
    meHomePhone_->setFixedWidth(180);
    auto* phoneRow = new QHBoxLayout(gbPhone_);
    phoneRow->addWidget(meHomePhone_);
    phoneRow->addStretch(1);
    page->addWidget(gbPhone_);

    gbForeign_ = named(new QGroupBox(QStringLiteral("   Адрес за пределами РФ"), this), "gbForeign");
    meAdr_ = personEdit(gbForeign_, "meAdr", edtNone, 140);
    auto* foreignRow = new QHBoxLayout(gbForeign_);
    foreignRow->addWidget(meAdr_);
    page->addWidget(gbForeign_);
    page->addStretch(1);

    connect(bnRegion_, &QPushButton::clicked, this, &TfrPersonAddress::bnRegionClick);
    for (QRadioButton* rb : {rbReg_, rbPreb_})
        connect(rb, &QRadioButton::clicked, this, [] { SendDeclChanged(); });
}

void TfrPersonAddress::bindControls() {
    using P = mTPersonInformation;
    // A stored value other than 1 shows as "жительства" and goes back as it was
    // unless the user chose otherwise.
    binding_.Bind([this](const P& p) { (p.StayAddress == 1 ? rbPreb_ : rbReg_)->setChecked(true); },
                  [this](P& p) {
                      if (rbPreb_->isChecked() != (p.StayAddress == 1))
                          p.StayAddress = rbPreb_->isChecked() ? 1 : 0;
                  });
    bindStoredText(binding_, mePostIndex_, &P::PostIndex);
    binding_.Bind([](const P&) {},
                  [this](P& p) {
                      p.RegionCode = regionCode_;
                      p.RegionName = regionName_.toStdString();
                  });
    bindStoredText(binding_, meDistrict_, &P::District);
    bindStoredText(binding_, meCity_, &P::City);
    bindStoredText(binding_, meArea_, &P::Locality);
    bindStoredText(binding_, meStreet_, &P::Street);
    bindStoredText(binding_, meHouse_, &P::House);
    bindStoredText(binding_, meBuilding_, &P::Building);
    bindStoredText(binding_, meFlat_, &P::Flat);
    bindStoredText(binding_, meOKATO_, &P::OKTMO);
    bindStoredText(binding_, meHomePhone_, &P::Phone);
    bindStoredText(binding_, meAdr_, &P::ForeignAddress);
}

void TfrPersonAddress::bnRegionClick() {
    const auto choice = ChooseRegion(this, regionCode_);
    if (!choice || choice->name == regionName_)
        return;
    regionCode_ = regionCodeOf(*choice);
    regionName_ = choice->name;
    pnlRegion_->setText(regionName_);
    SendDeclChanged();
}

void TfrPersonAddress::SaveData() { binding_.SaveTo(*Declaration().Person); }

uint16_t TfrPersonAddress::CheckData() {
    std::vector<PersonProblem> problems = PersonAddressProblems(Declaration());
    if (const auto oktmo = PersonOktmoLengthProblem(Declaration()))
        problems.push_back(*oktmo);
    return askPersonProblems(Services(), problems);
}

void TfrPersonAddress::FocusError(uint16_t code) {
    switch (code) {
    case kAddressRegion:
        bnRegion_->setFocus();
        bnRegionClick();
        break;
    case kAddressOktmo: meOKATO_->setFocus(); break;
    case kAddressLocality: meArea_->setFocus(); break;
    case kAddressPostIndex: mePostIndex_->setFocus(); break;
    default: break;
    }
}

} // namespace velmar
