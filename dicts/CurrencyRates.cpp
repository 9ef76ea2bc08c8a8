#include "dicts/CurrencyRates.h"

#include "dicts/DictError.h"
#include "dicts/DictionaryFiles.h"
#include "platform/CodePage.h"
#include "platform/XmlDom.h"

#include <charconv>

namespace velmar {

namespace {

bool hasRate(const CurrencyRate& rate) { return !TrimText(rate.rate).empty(); }

} // namespace

CurrencyRates parseCurrencyRates(std::string_view xml, std::string_view sourceName) {
    try {
        XmlDocument doc = XmlDocument::parseMemory(xml, sourceName);
        CurrencyRates rates;
        for (const XmlElement& currencyElement : doc.root().childElements()) {
            CurrencyEntry currency{currencyElement.attributeText("Code"), currencyElement.attributeText("Name"), {}};
            for (const XmlElement& rateElement : currencyElement.childElements()) {
                CurrencyRate rate{rateElement.attributeText("Date"), rateElement.attributeText("Rate"),
                                  rateElement.attributeText("Quantity"), std::nullopt};
                rate.day = parseDictDate(rate.date);
                currency.rates.push_back(std::move(rate));
            }
            rates.currencies.push_back(std::move(currency));
        }
        return rates;
    } catch (const XmlError& e) {
        throw DictError(e.what());
    }
}

CurrencyRates loadCurrencyRates(const std::filesystem::path& path) {
    return parseCurrencyRates(readDictionaryFile(path), path.string());
}

const CurrencyEntry* FindCurrency(const CurrencyRates* rates, std::string_view code) {
    if (!rates || code.empty())
        return nullptr;
    for (const CurrencyEntry& currency : rates->currencies)
        if (currency.code == code)
            return &currency;
    return nullptr;
}

const CurrencyRate* FindRate(const CurrencyEntry* currency, std::chrono::year_month_day date) {
    if (!currency)
        return nullptr;
    const CurrencyRate* earlier = nullptr;
    for (const CurrencyRate& rate : currency->rates) {
        if (!rate.day)
            continue; // a damaged date is skipped, not an error
        if (*rate.day == date)
            return hasRate(rate) ? &rate : nullptr;
        if (*rate.day < date)
            earlier = &rate;
    }
    return earlier && hasRate(*earlier) ? earlier : nullptr;
}

std::optional<Currency> rateAmount(const CurrencyRate& rate) {
    const std::string_view text = TrimText(rate.rate);
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    return Currency::parse(text, text.find(',') != std::string_view::npos ? ',' : '.');
}

std::optional<int> rateQuantity(const CurrencyRate& rate) {
    const std::string_view text = TrimText(rate.quantity);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

std::vector<CodeName> currencyRows(const CurrencyRates* rates) {
    std::vector<CodeName> rows;
    if (rates)
        for (const CurrencyEntry& currency : rates->currencies)
            rows.push_back(CodeName{currency.code, currency.name});
    return rows;
}

std::optional<std::size_t> preselectCurrency(const std::vector<CodeName>& rows, std::string_view currentCode) {
    return findRowOrFirst(rows, currentCode.empty() ? std::string_view("0") : currentCode);
}

std::optional<TRateOnDate> RateOnDate(const CurrencyEntry* currency, TDateTime date) {
    const std::optional<CivilDate> civil = decodeDate(date);
    if (!currency || !civil)
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(civil->year), std::chrono::month(unsigned(civil->month)),
                                          std::chrono::day(unsigned(civil->day))};
    const CurrencyRate* entry = FindRate(currency, day);
    if (!entry)
        return std::nullopt;
    const std::optional<Currency> rate = rateAmount(*entry);
    const std::optional<int> units = rateQuantity(*entry);
    if (!rate || !units || rate->isZero())
        return std::nullopt;
    return TRateOnDate{*rate, *units};
}

} // namespace velmar
