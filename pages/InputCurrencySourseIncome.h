#pragma once
// "Доход": the payer of a foreign income, its name and its country.
#include "pages/InputDialog.h"
#include "pages/PageServices.h"

class QPushButton;

namespace velmar {

class TMaskedEdit;

class TfmInputCurrencySourseIncome : public TInputDialog {
    Q_OBJECT
public:
    TfmInputCurrencySourseIncome(QWidget* parent, TPageServices& services);

    void SetSource(const QString& name, const QString& countryCode);
    QString SourceName() const;
    QString CountryCode() const;

    TMaskedEdit* meSourceName() const { return meName_; }
    TMaskedEdit* meCountryCode() const { return meCountry_; }
    QPushButton* bnCountry() const { return bnCountry_; }

protected:
    // A payer without a country cannot be told apart in the file: the code is required.
    bool CanAccept() override;

private:
    void chooseCountry();

    TPageServices& services_;
    TMaskedEdit* meName_ = nullptr;
    TMaskedEdit* meCountry_ = nullptr;
    QPushButton* bnCountry_ = nullptr;
};

inline constexpr const char* kNoCountryMessage = "Не выбран код страны";
inline constexpr const char* kCurrencySourceSection = "Источник дохода";

} // namespace velmar
