#pragma once
// The currency list of the foreign-income page, built each time the page asks
// for it from the rates file loaded at start-up.
#include "dicts/CurrencyRates.h"
#include "pages/DictListDialog.h"
#include "pages/PageServices.h"

#include <string_view>

namespace velmar {

class TfmInputCurrencyCode : public TDictListDialog {
    Q_OBJECT
public:
    // `rates` may be null (no rates file): the list is then empty. The row of
    // `currentCode` starts selected (an empty code counts as "0"), else the
    // first row.
    TfmInputCurrencyCode(QWidget* parent, std::string_view currentCode, const CurrencyRates* rates);
};

// The currencies with their rates as the pages ask for them: the list is
// built for each choice with the current code preselected.
class TCurrencyDirectory : public TCodeDirectory {
public:
    explicit TCurrencyDirectory(CurrencyRates rates) : rates_(std::move(rates)) {}
    std::optional<TCodeChoice> Choose(QWidget* parent, const QString& current) override;
    const CurrencyRates& Rates() const { return rates_; }

private:
    CurrencyRates rates_;
};

} // namespace velmar
