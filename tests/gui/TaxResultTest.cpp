// The figure the status bar shows and the figures of the "Расчет налога"
// window, without a window.
#include "app/TaxResult.h"
#include "compute/AmountGuard.h"
#include "model/Json.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

std::string s(const QString& text) { return text.toStdString(); }
Currency units(int64_t u) { return Currency::fromUnits(u); }

TEST(TaxResult, MoneyText) {
    const struct {
        Currency amount;
        const char* text;
    } table[] = {
        {Currency(), "0"},
        {Currency::fromRoubles(5), "5"},
        {Currency::fromRoubles(999), "999"},
        {Currency::fromRoubles(1000), "1 000"},
        {Currency::fromRoubles(12345), "12 345"},
        {Currency::fromRoubles(65000), "65 000"},
        {Currency::fromRoubles(1234567), "1 234 567"},
        {Currency::fromRoubles(999999999999), "999 999 999 999"},
        {Currency::fromKopecks(100050), "1 000,50"},
        {Currency::fromKopecks(1), "0,01"},
        // The file cuts the third and fourth decimals; so does the window.
        {units(12345678), "1 234,56"},
        {units(99), "0"},
        {Currency::fromRoubles(-1500), "-1 500"},
        {units(-99), "0"},
    };
    for (const auto& row : table)
        EXPECT_EQ(s(MoneyText(row.amount)), row.text) << row.amount.units();
}

TEST(TaxResult, Text) {
    using K = TTaxResult::Kind;
    const auto rub = [](int64_t r) { return Currency::fromRoubles(r); };
    const struct {
        TTaxResult result;
        const char* text;
    } table[] = {
        {{K::Figures, rub(12345), {}, {}, ""}, "К уплате: 12 345 ₽"},
        {{K::Figures, {}, rub(65000), {}, ""}, "К возврату: 65 000 ₽"},
        {{K::Figures, rub(1000), rub(2000), {}, ""}, "К уплате: 1 000 ₽, к возврату: 2 000 ₽"},
        {{K::Figures, {}, {}, {}, ""}, "Налога к уплате или к возврату нет"},
        {{K::Estimated, {}, {}, rub(500000), ""}, "Предполагаемый доход: 500 000 ₽"},
        {{K::Refused, rub(5), {}, {}, "суммы слишком велики"}, "Налог не рассчитан: суммы слишком велики"},
    };
    for (const auto& row : table)
        EXPECT_EQ(s(TaxResultText(row.result)), row.text);
}

// Wages of 800 000 with 104 000 withheld and a flat bought for 3 000 000: the
// whole base goes, 104 000 comes back.
const char* kRefund = R"({"IncomeKinds":1,"Person":{"OKTMO":"45382000"},"Standard":{"Granted":0},
  "Sources13":[{"SourceName":"Работодатель","SourceOKTMO":"45382000","TaxWithheld":"104000","TaxComputed":"104000",
    "TaxableIncome":"800000","Incomes":[{"IncomeCode":2000,"IncomeAmount":"800000","Month":12}]}],
  "Property":{"Granted":1,"Objects":[{"ObjectKind":2,"OwnershipRegDate":"20.05.2015","ObjectExpenses":"3000000"}]}})";

TEST(TaxResult, ComputedOnACopyFromSectionOne) {
    auto declaration = DeclarationFromJsonText(kRefund);
    const auto before = DeclarationToJson(*declaration);
    const TTaxComputation computation = ComputeTaxOnCopy(*declaration);
    ASSERT_TRUE(computation.svod);
    // The open return is not touched by the computation.
    EXPECT_EQ(DeclarationToJson(*declaration), before);
    const TTaxResult result = TaxResultOf(computation);
    EXPECT_EQ(result.kind, TTaxResult::Kind::Figures);
    EXPECT_EQ(result.toRefund, Currency::fromRoubles(104000));
    EXPECT_EQ(result.toPay, Currency());

    const std::vector<TSection1Line> lines = Section1Lines(*computation.svod);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(s(lines[0].kbk), "18210102010011000110");
    EXPECT_EQ(s(lines[0].oktmo), "45382000");
    EXPECT_EQ(lines[0].toRefund, Currency::fromRoubles(104000));

    const std::vector<TSection2Rate> rates = Section2Rates(*computation.svod);
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(s(rates[0].rate), "13");
    std::map<std::string, std::string> shown;
    for (const TTaxFigure& f : rates[0].figures)
        shown[s(f.tag)] = s(FigureText(f));
    EXPECT_EQ(shown["ДоходОбщ"], "800 000");
    EXPECT_EQ(shown["НалБаза"], "0");
    EXPECT_EQ(shown["УдержОбщ"], "104 000");
    EXPECT_EQ(shown["ПодлВозв"], "104 000");
    EXPECT_EQ(rates[0].figures.size(), 18u);
}

TEST(TaxResult, RefusedReturnSaysWhy) {
    // Far beyond what exact money adds up.
    auto declaration = DeclarationFromJsonText(R"({"IncomeKinds":1,"Sources13":[{"SourceName":"A","Incomes":[
        {"IncomeCode":2000,"IncomeAmount":"900000000000000","Month":1}]}]})");
    const TTaxResult result = TaxResultOf(ComputeTaxOnCopy(*declaration));
    EXPECT_EQ(result.kind, TTaxResult::Kind::Refused);
    EXPECT_EQ(result.refusal, EAmountsTooLarge().what());
    EXPECT_TRUE(TaxResultText(result).startsWith(QStringLiteral("Налог не рассчитан: ")));
}

TEST(TaxResult, EstimatedReturnShowsItsIncome) {
    auto declaration = DeclarationFromJsonText(R"({"ReturnKind":2,"IncomeKinds":4,"EstimatedIncome":"480000"})");
    const TTaxResult result = TaxResultOf(ComputeTaxOnCopy(*declaration));
    EXPECT_EQ(s(TaxResultText(result)), "Предполагаемый доход: 480 000 ₽");
}

// A return without figures still carries the 13% base; a rate whose only
// figures are the tax to pay or refund is not written.
TEST(TaxResult, RatesTheFileWrites) {
    kTSvodSum svod;
    EXPECT_EQ(Section2Rates(svod).size(), 1u);
    EXPECT_EQ(s(Section2Rates(svod)[0].rate), "13");
    svod.List2.TotalIncome = Currency::fromRoubles(100);
    svod.List3.ToPay = Currency::fromRoubles(35);
    svod.List4.TaxWithheld = Currency::fromRoubles(9);
    std::vector<std::string> rates;
    for (const TSection2Rate& r : Section2Rates(svod))
        rates.push_back(s(r.rate));
    EXPECT_EQ(rates, (std::vector<std::string>{"30", "09"}));
}

} // namespace
} // namespace velmar
