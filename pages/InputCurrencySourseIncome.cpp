#include "pages/InputCurrencySourseIncome.h"

#include "pages/PageWidgets.h"
#include "pages/TextRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmar {

TfmInputCurrencySourseIncome::TfmInputCurrencySourseIncome(QWidget* parent, TPageServices& services)
    : TInputDialog(parent), services_(services) {
    setObjectName(QStringLiteral("TfmInputCurrencySourseIncome"));
    setWindowTitle(QStringLiteral("Источник дохода за пределами РФ"));
    auto* grid = new QGridLayout;
    meName_ = maskedEdit(this, "meSourceName", edtNone, 94);
    meName_->setMinimumWidth(420);
    meCountry_ = maskedEdit(this, "meCountryCode", edtDigital, 3);
    meCountry_->setFixedWidth(60);
    bnCountry_ = named(new QPushButton(QStringLiteral("..."), this), "bnCountry");
    bnCountry_->setFixedWidth(32);
    bnCountry_->setToolTip(QStringLiteral("Выбрать страну из справочника"));
    bnCountry_->setEnabled(services_.CountryDirectory() != nullptr);
    auto* nameLabel = new QLabel(QStringLiteral("Наименование источника выплаты"), this);
    auto* countryLabel = new QLabel(QStringLiteral("Код страны"), this);
    nameLabel->setBuddy(meName_);
    countryLabel->setBuddy(meCountry_);
    grid->addWidget(nameLabel, 0, 0, 1, 2);
    grid->addWidget(meName_, 1, 0, 1, 2);
    grid->addWidget(countryLabel, 2, 0);
    auto* countryRow = new QHBoxLayout;
    countryRow->addWidget(meCountry_);
    countryRow->addWidget(bnCountry_);
    countryRow->addStretch(1);
    grid->addLayout(countryRow, 2, 1);
    grid->setColumnStretch(1, 1);
    Body()->addLayout(grid);
    connect(bnCountry_, &QPushButton::clicked, this, [this] { chooseCountry(); });
}

void TfmInputCurrencySourseIncome::SetSource(const QString& name, const QString& countryCode) {
    meName_->setText(name);
    meCountry_->setText(countryCode);
}

QString TfmInputCurrencySourseIncome::SourceName() const { return meName_->text(); }
QString TfmInputCurrencySourseIncome::CountryCode() const { return TrimmedText(meCountry_->text()); }

void TfmInputCurrencySourseIncome::chooseCountry() {
    TCodeDirectory* countries = services_.CountryDirectory();
    if (!countries)
        return;
    if (const std::optional<TCodeChoice> choice = countries->Choose(this, meCountry_->text()))
        meCountry_->setText(choice->code);
}

bool TfmInputCurrencySourseIncome::CanAccept() {
    if (!CountryCode().isEmpty())
        return true;
    services_.AskCheck({QString::fromUtf8(kCurrencySourceSection), QString::fromUtf8(kNoCountryMessage), false, false});
    meCountry_->setFocus();
    return false;
}

} // namespace velmar
