#include "pages/CurrencyRules.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

TEST(CurrencyRules, RoubleAmountsAtTheRatesFourDecimals) {
    const struct {
        const char *amount, *rate, *units;
        std::optional<int64_t> kopecks;
    } table[] = {
        {"1000", "65,12", "100", 65120},      // 651,20
        {"1000", "65,4321", "1", 6543210},    // every decimal of the rate counts
        {"1000", "65,4321", "100", 65432},    // 654,321 -> 654,32
        {"10", "72,8827", "1", 72883},        // 728,827 -> 728,83
        {"1", "72,8827", "1", 7288},          // 72,8827 -> 72,88
        {"1", "0,125", "1", 13},              // a half kopeck rounds up
        {"3", "0,0015", "1", 0},              // 0,0045 -> 0,00
        {"2,5", "29,4893", "10", 737},        // 7,372325 -> 7,37
        {"", "65", "1", std::nullopt},        // nothing typed yet shows "0"
        {"0", "65", "1", std::nullopt},
        {"10", "", "1", std::nullopt},
        {"10", "0", "1", std::nullopt},
        {"10", "65", "", std::nullopt},
        {"10", "65", "0", std::nullopt},
        {"abc", "65", "1", std::nullopt},
    };
    for (const auto& row : table) {
        const auto roubles = RoubleAmount(QString::fromUtf8(row.amount), QString::fromUtf8(row.rate),
                                          QString::fromUtf8(row.units));
        ASSERT_EQ(roubles.has_value(), row.kopecks.has_value()) << row.amount << " " << row.rate;
        if (roubles) {
            EXPECT_EQ(*roubles, Currency::fromKopecks(*row.kopecks)) << row.amount << " " << row.rate;
        }
    }
    EXPECT_EQ(RoubleAmountText("1000", "65,12", "100").toStdString(), "651,2");
    EXPECT_EQ(RoubleAmountText("", "65,12", "100").toStdString(), "0");
    // Roubles beyond what an amount holds are shown as refused, never wrapped round.
    EXPECT_FALSE(RoubleAmount("999999999999", "9999,9999", "1"));
    EXPECT_EQ(RoubleAmountText("999999999999", "9999,9999", "1").toStdString(), kRoublesTooLarge);
}

TEST(CurrencyRules, RateOfADayFromTheFile) {
    const CurrencyRates rates = parseCurrencyRates(
        "<r><c Code=\"840\" Name=\"Доллар США\">"
        "<x Date=\"30.12.2015\" Rate=\"72,9299\" Quantity=\"1\"/>"
        "<x Date=\"31.12.2015\" Rate=\"72,8827\" Quantity=\"1\"/></c>"
        "<c Code=\"156\" Name=\"Юань\"><x Date=\"10.01.2015\" Rate=\"90,6167\" Quantity=\"10\"/>"
        "<x Date=\"13.01.2015\"/></c></r>",
        "test");
    const CurrencyEntry* usd = FindCurrency(&rates, "840");
    const CurrencyEntry* cny = FindCurrency(&rates, "156");
    const struct {
        const CurrencyEntry* currency;
        int year, month, day;
        std::optional<TRateOnDate> rate;
    } table[] = {
        {usd, 2015, 12, 31, TRateOnDate{Currency::fromUnits(728827), 1}}, // never cut to two decimals
        {usd, 2015, 12, 30, TRateOnDate{Currency::fromUnits(729299), 1}},
        {usd, 2016, 1, 5, TRateOnDate{Currency::fromUnits(728827), 1}},   // the last earlier entry
        {usd, 2015, 12, 29, std::nullopt},                                // before every entry
        {cny, 2015, 1, 12, TRateOnDate{Currency::fromUnits(906167), 10}},
        {cny, 2015, 1, 14, std::nullopt},                                 // a gap: the user types it
        {nullptr, 2015, 12, 31, std::nullopt},                            // no such currency
    };
    for (const auto& row : table)
        EXPECT_EQ(RateOnDate(row.currency, *encodeDate(row.year, row.month, row.day)), row.rate)
            << row.day << "." << row.month << "." << row.year;
}

TEST(CurrencyRules, RateFieldsAfterALookup) {
    const TRateOnDate found{Currency::fromUnits(728827), 1};
    const struct {
        std::optional<TRateOnDate> found;
        bool automatic;
        TRateFields fields;
    } table[] = {
        {found, true, {found, false}},               // taken from the file, not typed
        {found, false, {std::nullopt, true}},        // typed by the user, from empty fields
        {std::nullopt, true, {std::nullopt, true}},  // no rate: empty, never the old one
        {std::nullopt, false, {std::nullopt, true}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(RateFieldsAfterLookup(row.found, row.automatic), row.fields);
        EXPECT_EQ(RateFieldsEditable(row.found.has_value(), row.automatic), row.fields.editable);
    }
}

// The payment date of a tax paid abroad starts as the income date and goes
// along with it until the user gives it a date of its own.
TEST(CurrencyRules, PaymentDateFollowsTheIncomeDate) {
    const QDate may20(2015, 5, 20), june1(2015, 6, 1);
    const struct {
        const char* name;
        QDate previousIncome, payment;
        bool paymentEmpty, follows;
    } table[] = {
        {"empty payment date", QDate(), QDate(), true, true},
        {"still the old income date", may20, may20, false, true},
        {"a date of its own", may20, june1, false, false},
        {"half typed by the user", may20, QDate(), false, false},
        {"half typed with no income date yet", QDate(), QDate(), false, false},
    };
    for (const auto& row : table)
        EXPECT_EQ(PaymentDateFollowsIncome(row.previousIncome, row.payment, row.paymentEmpty), row.follows) << row.name;
}

} // namespace
} // namespace velmar
