#include "pages/CurrencyRules.h"

#include "model/BusinessClasses.h"
#include "pages/Formats.h"
#include "pages/TextRules.h"

namespace velmar {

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

TRateFields RateFieldsAfterLookup(const std::optional<TRateOnDate>& found, bool autoChecked) {
    if (found && autoChecked)
        return {found, false};
    return {std::nullopt, true};
}

std::optional<Currency> RoubleAmount(const QString& amount, const QString& rate, const QString& units) {
    const std::optional<Currency> money = AmountFromText(amount);
    const std::optional<Currency> perUnits = AmountFromText(rate);
    bool ok = false;
    const int32_t count = TrimmedText(units).toInt(&ok);
    if (!money || !perUnits || !ok || money->isZero() || perUnits->isZero() || count == 0)
        return std::nullopt;
    return ConvertToRoubles(*money, *perUnits, count);
}

QString RoubleAmountText(const QString& amount, const QString& rate, const QString& units) {
    const std::optional<Currency> roubles = RoubleAmount(amount, rate, units);
    return roubles ? AmountToText(*roubles) : QStringLiteral("0");
}

bool PaymentDateFollowsIncome(const QDate& previousIncome, const QDate& payment, bool paymentEmpty) {
    return paymentEmpty || (payment.isValid() && payment == previousIncome);
}

mTCurrencyIncome RepeatedCurrencyIncome(const mTCurrencyIncome& payment) {
    mTCurrencyIncome next;
    next.SourceName = payment.SourceName;
    next.CountryCode = payment.CountryCode;
    next.IncomeCode = payment.IncomeCode;
    next.IncomeCodeName = payment.IncomeCodeName;
    next.IncomeCodeRate = payment.IncomeCodeRate;
    next.CurrencyCode = payment.CurrencyCode;
    next.CurrencyName = payment.CurrencyName;
    next.AutoExchange = payment.AutoExchange;
    return next;
}

} // namespace velmar
