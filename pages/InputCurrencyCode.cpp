#include "pages/InputCurrencyCode.h"

#include "pages/DictTexts.h"

namespace velmar {

TfmInputCurrencyCode::TfmInputCurrencyCode(QWidget* parent, std::string_view currentCode, const CurrencyRates* rates)
    : TDictListDialog(parent, dictText(kCurrencyDialogCaption), QStringLiteral("lvCurrencys"),
                      dictText(kCurrencyCodeColumn), dictText(kCurrencyNameColumn)) {
    const std::vector<CodeName> rows = currencyRows(rates);
    SetRows(rows);
    SelectRow(preselectCurrency(rows, currentCode));
}

std::optional<TCodeChoice> TCurrencyDirectory::Choose(QWidget* parent, const QString& current) {
    TfmInputCurrencyCode dialog(parent ? parent->window() : nullptr, current.toStdString(), &rates_);
    if (dialog.exec() != QDialog::Accepted || !dialog.ChosenRow())
        return std::nullopt;
    return TCodeChoice{dialog.Code(), dialog.Name()};
}

} // namespace velmar
