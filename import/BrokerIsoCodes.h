#pragma once
// Numeric country and currency codes of their letter codes.
#include <optional>
#include <string>
#include <string_view>

namespace velmar {

// "US" -> "840"; none for letters that name no country (upper case only).
std::optional<std::string> CountryDigitsOf(std::string_view alpha2);
// "USD" -> "840"; none for letters that name no currency (upper case only).
std::optional<std::string> CurrencyDigitsOf(std::string_view alpha3);
// "840" -> "USD"; none for digits of no currency.
std::optional<std::string> CurrencyLettersOf(std::string_view digits);

} // namespace velmar
