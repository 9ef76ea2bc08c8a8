#pragma once
// The currency list with exchange rates "CurrencyRates.xml": one child of the
// root per currency with `Code` (three digits) and `Name`; under it one child
// per published rate with `Date` ("dd.mm.yyyy"), `Rate` (roubles for
// `Quantity` units, decimal text) and `Quantity`.
#include "dicts/CodeList.h"
#include "dicts/DictDate.h"
#include "model/Currency.h"
#include "model/DateTime.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

struct CurrencyRate {
    std::string date;     // as written
    std::string rate;     // as written; the page reads it as an amount
    std::string quantity; // as written
    // The parsed date; none for a date that is not a real "dd.mm.yyyy" day,
    // and such an entry is never found by FindRate.
    std::optional<std::chrono::year_month_day> day;
};

struct CurrencyEntry {
    std::string code;
    std::string name;
    std::vector<CurrencyRate> rates; // in file order
};

struct CurrencyRates {
    std::vector<CurrencyEntry> currencies; // in file order
};

// Throws DictError naming the file and the fault.
CurrencyRates parseCurrencyRates(std::string_view xml, std::string_view sourceName);
CurrencyRates loadCurrencyRates(const std::filesystem::path& path);

// The first currency whose code equals `code`; none for an empty code (even
// when the file has a currency without a code) or when no rates file is
// loaded (`rates` null).
const CurrencyEntry* FindCurrency(const CurrencyRates* rates, std::string_view code);

// The rate of `date`: the entry dated that very day, else the last entry in
// file order dated before it; none when there is no such entry or no currency.
// The last earlier entry is the latest rate only while the file keeps its
// entries in ascending date order, as the published rates do.
// An entry without a rate marks a day from which no official rate is known
// (a gap in the published series, or the end of the period the file covers):
// when it is the one that applies, the result is none, so the user types the
// rate instead of getting an older one.
const CurrencyRate* FindRate(const CurrencyEntry* currency, std::chrono::year_month_day date);

// The rate of an entry as an exact amount (roubles for `quantity` units; the
// file writes a decimal comma, a point is read as well) and its whole,
// positive number of units; none for anything else.
std::optional<Currency> rateAmount(const CurrencyRate& rate);
std::optional<int> rateQuantity(const CurrencyRate& rate);

// A rate as the foreign-income page and the statement import use it: roubles
// for `units` units of the currency.
struct TRateOnDate {
    Currency rate;
    int32_t units = 0;
    bool operator==(const TRateOnDate&) const = default;
};

// The rate of `date` for `currency` from the rates file, exact to the four
// decimals the Bank of Russia publishes; none when the file has no usable
// entry (no currency, a date before the first rate, a gap in the series).
std::optional<TRateOnDate> RateOnDate(const CurrencyEntry* currency, TDateTime date);

// Rows of the currency dialog and the row to select: the currency of
// `currentCode` (an empty code counts as "0"), else the first row.
std::vector<CodeName> currencyRows(const CurrencyRates* rates);
std::optional<std::size_t> preselectCurrency(const std::vector<CodeName>& rows, std::string_view currentCode);

} // namespace velmar
