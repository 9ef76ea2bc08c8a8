#pragma once
// What the foreign-income page does with rates and amounts, as plain
// functions: the rate of a day from the rates file, what the rate fields show
// after a lookup, and the rouble amounts the read-only panels show.
#include "dicts/CurrencyRates.h"
#include "model/BusinessClasses.h"
#include "model/Currency.h"
#include "model/DateTime.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmar {

// What a rate pair (rate and units fields) shows after a lookup: the found
// rate while the automatic box is checked, otherwise empty fields for the
// user to type in. A rate kept from another date or currency would be wrong
// without anyone noticing, so it never survives a lookup.
struct TRateFields {
    std::optional<TRateOnDate> shown; // none: both fields empty
    bool editable = true;             // the user types the rate
    bool operator==(const TRateFields&) const = default;
};
TRateFields RateFieldsAfterLookup(const std::optional<TRateOnDate>& found, bool autoChecked);
// A record being shown keeps its stored values; only what may be typed follows the file.
inline bool RateFieldsEditable(bool rateFound, bool autoChecked) { return !(rateFound && autoChecked); }

// The rouble amount of a currency amount at a rate: the model's exact
// conversion. None (shown as "0") when the amount, the rate or the units are
// empty, zero or not numbers, and when the roubles are beyond what an amount
// holds (shown as kRoublesTooLarge, short enough for the rouble field, with
// kRoublesTooLargeTip as its tip; the record keeps its old amounts then).
inline constexpr const char* kRoublesTooLarge = "слишком велика";
inline constexpr const char* kRoublesTooLargeTip =
    "Сумма в рублях выходит за пределы допустимых значений: проверьте сумму в валюте и курс";
std::optional<Currency> RoubleAmount(const QString& amount, const QString& rate, const QString& units);
QString RoubleAmountText(const QString& amount, const QString& rate, const QString& units);

// The tax payment date starts as the income date and follows it while the
// user has not set it apart: still empty, or equal to the income date as it
// was before the change.
// "Повторить": the next payment of the same kind - its payer, country,
// income code and currency, with the rates looked up again; dates, amounts
// and the deduction are the new payment's own.
mTCurrencyIncome RepeatedCurrencyIncome(const mTCurrencyIncome& payment);

bool PaymentDateFollowsIncome(const QDate& previousIncome, const QDate& payment, bool paymentEmpty);

} // namespace velmar
