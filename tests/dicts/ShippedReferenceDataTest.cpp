// The reference data shipped with the program, read where the build puts it
// beside the programs and through the program's own readers.
#include "dicts/CurrencyRates.h"
#include "dicts/DictionaryFiles.h"
#include "dicts/IncomeDict.h"
#include "dicts/Okved.h"
#include "dicts/RegionList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velmar {
namespace {

using namespace std::chrono;

const std::filesystem::path kData = VELMAR_DATA_DIR;

year_month_day ymd(int d, int m, int y) { return year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)); }

TEST(ShippedOkved, EveryLevelOfTheClassifierHangsTogether) {
    const std::vector<OkvedEntry> entries = loadOkved(kData / kOkvedFile);
    ASSERT_EQ(entries.size(), 2782u); // 21 sections and 2761 codes
    std::array<int, 7> perLevel{};
    std::set<std::string> codes;
    std::array<std::string, 7> ancestors; // the Kod of the last entry of each level
    for (const OkvedEntry& entry : entries) {
        const int level = entry.level.size() == 1 ? entry.level[0] - '0' : 0;
        ASSERT_TRUE(level >= 1 && level <= kOkvedLevels) << entry.okved;
        ++perLevel[level];
        EXPECT_TRUE(codes.insert(entry.okved).second) << entry.okved;
        EXPECT_FALSE(entry.name.empty()) << entry.okved;
        if (level > 1) {
            EXPECT_TRUE(entry.kod.starts_with(ancestors[level - 1])) << entry.kod << " under " << ancestors[level - 1];
        }
        ancestors[level] = entry.kod;
    }
    EXPECT_EQ(perLevel, (std::array<int, 7>{0, 21, 88, 272, 623, 1168, 610}));

    const struct {
        const char* okved;
        const char* kod;
        const char* level;
        const char* name;
    } known[] = {
        {"62.01", "J62.01", "4", "Разработка компьютерного программного обеспечения"},
        {"47.11", "G47.11", "4",
         "Торговля розничная преимущественно пищевыми продуктами, включая напитки, и табачными изделиями в "
         "неспециализированных магазинах"},
        {"01.11.1", "A01.11.1", "5", "Выращивание зерновых культур"},
    };
    for (const auto& k : known) {
        auto found = std::find_if(entries.begin(), entries.end(), [&](const OkvedEntry& e) { return e.okved == k.okved; });
        ASSERT_NE(found, entries.end()) << k.okved;
        EXPECT_EQ(found->kod, k.kod);
        EXPECT_EQ(found->level, k.level);
        EXPECT_EQ(found->name, k.name);
    }
}

TEST(ShippedOkved, TheChooserReachesASubclassFromItsSection) {
    const std::vector<OkvedEntry> entries = loadOkved(kData / kOkvedFile);
    OkvedChooser chooser(&entries);
    ASSERT_EQ(chooser.rowTexts(1).size(), 22u); // "нет" and 21 sections
    auto rowOf = [&](int level, std::string_view okved) {
        const auto& rows = chooser.rowEntries(level);
        auto it = std::find_if(rows.begin(), rows.end(), [&](const OkvedEntry* e) { return e->okved == okved; });
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin()) + 1;
    };
    chooser.choose(1, rowOf(1, "J"));
    ASSERT_GT(rowOf(4, "62.01"), 0);
    EXPECT_LT(rowOf(4, "47.11"), 0); // another section's group is not offered
    chooser.choose(4, rowOf(4, "62.01"));
    EXPECT_EQ(chooser.shownCode(), "62.01");
    EXPECT_TRUE(chooser.codeLongEnough());
}

TEST(ShippedRates, OfficialRatesOfTheBankOfRussia) {
    const CurrencyRates rates = loadCurrencyRates(kData / kCurrencyRatesFile);
    auto rateOn = [&](const char* code, year_month_day date) -> std::string {
        const CurrencyRate* rate = FindRate(FindCurrency(&rates, code), date);
        if (!rate)
            return "none";
        const auto amount = rateAmount(*rate);
        const auto units = rateQuantity(*rate);
        return (amount ? amount->toText() : "bad") + "/" + (units ? std::to_string(*units) : "bad");
    };
    const struct {
        const char* code;
        year_month_day date;
        const char* expected; // roubles / units
    } cases[] = {
        {"840", ymd(31, 12, 2015), "72.8827/1"},
        {"978", ymd(31, 12, 2015), "79.6972/1"},
        {"840", ymd(1, 1, 2015), "56.2376/1"},
        {"840", ymd(11, 1, 2015), "56.2376/1"},     // the New Year holidays keep the rate of 01.01.2015
        {"840", ymd(13, 1, 2015), "62.7363/1"},
        {"840", ymd(7, 12, 2014), "53.1088/1"},     // Sunday: the rate dated Saturday
        {"392", ymd(31, 12, 2015), "60.5087/100"},  // per 100 yen, as published
        {"398", ymd(31, 12, 2015), "21.5165/100"},
        {"156", ymd(17, 12, 2014), "98.7919/10"},
        {"156", ymd(18, 12, 2014), "none"},         // stored with lost digits: the user types it
        {"156", ymd(19, 12, 2014), "95.894/10"},
        {"051", ymd(31, 12, 2015), "none"},         // no official rate of the dram at all
        {"840", ymd(1, 12, 2014), "none"},          // before the first rate date
        {"840", ymd(31, 3, 2016), "67.6076/1"},
        {"840", ymd(1, 4, 2016), "none"},           // after the period the file covers
        {"933", ymd(31, 12, 2015), "none"},         // not quoted in the file
    };
    for (const auto& c : cases)
        EXPECT_EQ(rateOn(c.code, c.date), c.expected)
            << c.code << " " << static_cast<unsigned>(c.date.day()) << "." << static_cast<unsigned>(c.date.month());

    std::size_t quoted = 0;
    for (const CurrencyEntry& currency : rates.currencies) {
        if (currency.rates.empty())
            continue;
        ++quoted;
        for (std::size_t i = 1; i < currency.rates.size(); ++i) // ascending dates, as FindRate needs
            EXPECT_LT(*currency.rates[i - 1].day, *currency.rates[i].day) << currency.code;
        for (const CurrencyRate& rate : currency.rates)
            if (!rate.rate.empty()) {
                EXPECT_TRUE(rateAmount(rate) && rateQuantity(rate)) << currency.code << " " << rate.date;
            }
    }
    EXPECT_EQ(quoted, 32u);
}

TEST(Regions, EverySubjectOfTheReturnInCodeOrder) {
    const std::vector<CodeName>& rows = regionRows();
    ASSERT_EQ(rows.size(), 86u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code.size(), 2u) << rows[i].code;
        EXPECT_FALSE(rows[i].name.empty()) << rows[i].code;
        if (i > 0) {
            EXPECT_LT(rows[i - 1].code, rows[i].code);
        }
    }
    EXPECT_EQ(rows.front(), (CodeName{"01", "Республика Адыгея (Адыгея)"}));
    EXPECT_EQ(rows[78], (CodeName{"79", "Еврейская автономная область"}));
    EXPECT_EQ(rows.back(), (CodeName{"99", "иные территории, включая город и космодром Байконур"}));

    const struct {
        int code;
        std::optional<std::size_t> row;
        const char* name;
    } cases[] = {
        {0, 0, ""}, // no region yet: "01" is offered
        {1, 0, "Республика Адыгея (Адыгея)"},
        {83, 79, "Ненецкий автономный округ"},
        {91, 83, "Республика Крым"},
        {92, 84, "г. Севастополь"},
        {80, std::nullopt, ""}, // a subject of an earlier coding
        {-1, std::nullopt, ""},
        {100, std::nullopt, ""},
        {199, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preselectRegion(c.code), c.row) << c.code;
        EXPECT_EQ(regionName(c.code), c.name) << c.code;
    }
}

TEST(ShippedCodeNames, OfficialNamesReachTheDialogs) {
    const IncomeDict dict = IncomeDict::loadBuiltIn();
    // A name with ";" from the official list arrives whole.
    EXPECT_EQ(dict.findIncome("2000")->name,
              "Вознаграждение, получаемое налогоплательщиком за выполнение трудовых или иных обязанностей; денежное "
              "содержание и иные налогооблагаемые выплаты военнослужащим и приравненным к ним категориям физических "
              "лиц (кроме выплат по договорам гражданско-правового характера)");
    EXPECT_EQ(dict.findIncome("1400")->name,
              "Доходы, полученные от предоставления в аренду или иного использования имущества (кроме аналогичных "
              "доходов от сдачи в аренду любых транспортных средств и средств связи, компьютерных сетей)");
    // Our own short wording stays where the program words the deduction itself.
    EXPECT_EQ(dict.findIncome("2201")->deductions.at(1).name, "В пределах норматива затрат");
}

// Every code a list offers has a name a person can choose by: no placeholder,
// no blank, and the seventeen codes without an official name carry ours.
TEST(ShippedCodeNames, EveryCodeHasAName) {
    const IncomeDict dict = IncomeDict::loadBuiltIn();
    std::vector<std::string> unnamed;
    for (const auto& income : dict.incomes()) {
        if (income.name.empty() || income.name.starts_with("Наименование кода"))
            unnamed.push_back(income.code);
        for (const auto& deduction : income.deductions)
            if (deduction.name.empty() || deduction.name.starts_with("Наименование кода"))
                unnamed.push_back(income.code + "/" + deduction.code);
    }
    EXPECT_EQ(unnamed, std::vector<std::string>{});

    const struct {
        const char* income;
        const char* deduction; // nullptr: the income code's own name
        const char* nameStart;
    } cases[] = {
        {"1000", nullptr, "Прибыль контролируемой иностранной компании"},
        {"1510", nullptr, "Доходы от продажи жилых домов, квартир, комнат"},
        {"1511", nullptr, "Доходы от продажи доли (долей) в жилых домах"},
        {"1512", nullptr, "Доходы от продажи иного недвижимого имущества"},
        {"1520", nullptr, "Доходы от продажи иного имущества, кроме недвижимого имущества и ценных бумаг"},
        {"4900", nullptr, "Доходы в виде выкупной стоимости имущества"},
        {"1510", "903", "Расходы, связанные с приобретением проданного имущества"},
        {"1511", "904", "Продажа доли (долей) в жилом доме"},
        {"1512", "902", "Продажа иного недвижимого имущества"},
        {"4900", "908", "Вычет в размере выкупной стоимости имущества"},
        {"1550", "314", "Расходы на приобретение прав требования"},
    };
    for (const auto& c : cases) {
        const IncomeCodeEntry* income = dict.findIncome(c.income);
        ASSERT_NE(income, nullptr) << c.income;
        std::string name = income->name;
        if (c.deduction) {
            const auto it = std::find_if(income->deductions.begin(), income->deductions.end(),
                                         [&](const DeductionCodeEntry& d) { return d.code == c.deduction; });
            ASSERT_NE(it, income->deductions.end()) << c.income << "/" << c.deduction;
            name = it->name;
        }
        EXPECT_TRUE(name.starts_with(c.nameStart)) << c.income << " " << (c.deduction ? c.deduction : "") << ": " << name;
    }
}

// The currency list is the one of 2015, every name in Russian.
TEST(ShippedCurrencies, TheListOf2015InRussian) {
    const CurrencyRates rates = loadCurrencyRates(kData / kCurrencyRatesFile);
    std::set<std::string> codes;
    for (const CurrencyEntry& currency : rates.currencies) {
        codes.insert(currency.code);
        const bool cyrillic = std::any_of(currency.name.begin(), currency.name.end(),
                                          [](char c) { return static_cast<unsigned char>(c) == 0xD0 ||
                                                              static_cast<unsigned char>(c) == 0xD1; });
        const bool latin = std::any_of(currency.name.begin(), currency.name.end(), [](char c) {
            return (c >= 'a' && c <= 'z');
        });
        // "WIR евро" keeps the name of the WIR bank; no other name has a lower-case Latin letter.
        EXPECT_TRUE(cyrillic && (!latin || currency.name.starts_with("WIR"))) << currency.code << " " << currency.name;
    }
    const struct {
        const char* code;
        bool listed;
    } cases[] = {
        {"840", true},  {"978", true},  {"174", true},  // the Comorian franc, named in English before
        {"974", true},                                  // the Belarusian rouble of 2015
        {"478", true},  {"678", true},  {"937", true},  // ouguiya, dobra and bolívar of 2015
        {"933", false},                                 // the Belarusian rouble of 2016
        {"925", false}, {"926", false}, {"927", false}, {"928", false}, {"929", false}, {"930", false},
        {"643", false},                                 // the rouble is not a foreign currency
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes.contains(c.code), c.listed) << c.code;
    const CurrencyEntry* comorian = FindCurrency(&rates, "174");
    ASSERT_NE(comorian, nullptr);
    EXPECT_EQ(comorian->name, "Коморский франк");
}

} // namespace
} // namespace velmar
