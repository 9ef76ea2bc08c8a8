#include "pages/CurrencyRules.h"

#include "model/BusinessClasses.h"
#include "pages/Formats.h"
#include "pages/TextRules.h"

namespace velmar {

TRateFields RateFieldsAfterLookup(const std::optional<TRateOnDate>& found, bool autoChecked) {
    if (found && autoChecked)
        return {found, false};
    return {std::nullopt, true};
}

namespace {

// Throws ECurrencyOverflow for roubles beyond what an amount holds.
std::optional<Currency> convertTyped(const QString& amount, const QString& rate, const QString& units) {
    const std::optional<Currency> money = AmountFromText(amount);
    const std::optional<Currency> perUnits = AmountFromText(rate);
    bool ok = false;
    const int32_t count = TrimmedText(units).toInt(&ok);
    if (!money || !perUnits || !ok || money->isZero() || perUnits->isZero() || count == 0)
        return std::nullopt;
    return ConvertToRoubles(*money, *perUnits, count);
}

} // namespace

std::optional<Currency> RoubleAmount(const QString& amount, const QString& rate, const QString& units) {
    try {
        return convertTyped(amount, rate, units);
    } catch (const ECurrencyOverflow&) {
        return std::nullopt;
    }
}

QString RoubleAmountText(const QString& amount, const QString& rate, const QString& units) {
    try {
        const std::optional<Currency> roubles = convertTyped(amount, rate, units);
        return roubles ? AmountToText(*roubles) : QStringLiteral("0");
    } catch (const ECurrencyOverflow&) {
        return QString::fromUtf8(kRoublesTooLarge);
    }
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
