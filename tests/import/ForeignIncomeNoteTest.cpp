#include "import/ForeignIncomeNote.h"

#include "compute/ComputeOnCopy.h"
#include "import/BrokerImport.h"
#include "tests/import/BrokerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmar {
namespace {

mTDeclaration importedReturn(const char* statement) {
    static const CurrencyRates rates = loadCurrencyRates(VELMAR_SHIPPED_RATES);
    static const IncomeDict incomes = IncomeDict::loadBuiltIn();
    mTDeclaration declaration;
    ApplyBrokerImport(declaration,
                      PlanBrokerImport(declaration, {ReadBrokerStatement(statement, "s.csv")}, &rates, incomes));
    return declaration;
}

std::vector<std::string> pageTexts(const form::FormPage& page) {
    std::vector<std::string> texts;
    for (const form::TextItem& t : page.texts)
        texts.push_back(t.text);
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ForeignIncomeNote, TotalsEqualTheForeignSheetAndSection2) {
    const mTDeclaration declaration = importedReturn(test::kActivityStatement2015);
    const ComputedCopy computed = ComputeOnCopy(declaration);
    const kTSvodSum& svod = computed.svod;
    const ForeignIncomeNote note = MakeForeignIncomeNote(declaration, svod);

    const kTSvodSumPrilB& b = svod.PrilB13;
    EXPECT_EQ(note.totals.incomeInRoubles, b.Dividends + b.OtherIncome + b.KikProfit);
    EXPECT_EQ(note.totals.foreignTaxInRoubles, b.ForeignTaxPaid);
    EXPECT_EQ(note.totals.taxCredited, b.TaxCredited);
    EXPECT_EQ(note.totals.taxCredited, svod.List1.ForeignTaxCredit);
    // The figures of the statement's year, worked out by hand.
    EXPECT_EQ(note.totals.incomeInRoubles, *Currency::parse("5802.40"));
    EXPECT_EQ(note.totals.foreignTaxInRoubles, *Currency::parse("1108.03"));
    EXPECT_EQ(note.totals.russianTax, Currency::fromRoubles(754));
    EXPECT_EQ(note.totals.taxCredited, Currency::fromRoubles(686));
    EXPECT_EQ(note.totals.taxToPay, Currency::fromRoubles(68));

    ASSERT_EQ(note.table.rows.size(), 4u);
    const std::vector<std::string> first{"1", "12.02.2015", "KO(US1912161007)", "840", "840", "33,00", "3,30",
                                         "66,0585", "66,0585", "2 179,93", "217,99", "283", "218", "65"};
    EXPECT_EQ(note.table.rows[0], first);
    EXPECT_EQ(note.table.totals[9], "5 802,40");
    EXPECT_EQ(note.table.totals[12], "686");
}

TEST(ForeignIncomeNote, PagesCarryTitleRowsAndTotals) {
    const mTDeclaration declaration = importedReturn(test::kActivityStatement2015);
    const ComputedCopy computed = ComputeOnCopy(declaration);
    const form::FormDocument document = form::LayoutExplanation(MakeForeignIncomeNote(declaration, computed.svod).table);
    ASSERT_EQ(document.pages.size(), 1u);
    const std::vector<std::string> texts = pageTexts(document.pages[0]);
    for (const char* text : {"Пояснение к расчету", "Источник выплаты", "SAP(DE0007164600)", "2 337,37", "Итого",
                             "5 802,40", "686", "Стр. 1 из 1"})
        EXPECT_TRUE(has(texts, text)) << text;
    for (const form::TextItem& t : document.pages[0].texts) {
        EXPECT_GE(t.x, 0.0);
        EXPECT_LE(t.x + t.w, form::kPageWidth);
        EXPECT_LE(t.y + t.h, form::kPageHeight);
    }
}

TEST(ExplanationLayout, LongTablesContinueWithTheCaptionsRepeated) {
    form::ExplanationTable table;
    table.title = "Пояснение";
    table.columns = {{"Номер", 20, form::TextItem::Right}, {"Текст", 100, form::TextItem::Left}};
    for (int i = 1; i <= 100; ++i)
        table.rows.push_back({std::to_string(i), "строка"});
    table.totals = {"", "Итого"};
    const form::FormDocument document = form::LayoutExplanation(table);
    ASSERT_GT(document.pages.size(), 1u);
    int rowsSeen = 0;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const std::vector<std::string> texts = pageTexts(document.pages[p]);
        EXPECT_TRUE(has(texts, "Номер")) << "page " << p + 1;
        EXPECT_TRUE(has(texts, "Стр. " + std::to_string(p + 1) + " из " + std::to_string(document.pages.size())));
        rowsSeen += static_cast<int>(std::count(texts.begin(), texts.end(), "строка"));
        for (const form::TextItem& t : document.pages[p].texts)
            EXPECT_LE(t.y + t.h, form::kPageHeight);
    }
    EXPECT_EQ(rowsSeen, 100);
    EXPECT_TRUE(has(pageTexts(document.pages.back()), "Итого"));

    table.rows.push_back({"1"});
    EXPECT_THROW(form::LayoutExplanation(table), form::FormError);
    table.rows.pop_back();
    table.columns.push_back({"Широкий", 100, form::TextItem::Left});
    EXPECT_THROW(form::LayoutExplanation(table), form::FormError);
}

} // namespace
} // namespace velmar
