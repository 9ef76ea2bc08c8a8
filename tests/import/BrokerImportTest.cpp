#include "import/BrokerImport.h"

#include "compute/ComputeOnCopy.h"
#include "platform/CodePage.h"
#include "platform/FileIo.h"
#include "tests/import/BrokerFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

Currency money(const char* text) { return *Currency::parse(text); }
TDateTime day(int d, int m) { return encodeDateOrThrow(2015, m, d); }

const CurrencyRates& shippedRates() {
    static const CurrencyRates rates = loadCurrencyRates(VELMAR_SHIPPED_RATES);
    return rates;
}
const IncomeDict& incomes() {
    static const IncomeDict dict = IncomeDict::loadBuiltIn();
    return dict;
}

struct ExpectedPayment {
    BrokerPaymentKind kind;
    TDateTime date;
    const char* payer;
    const char* country;
    const char* currency;
    const char* amount;
    const char* tax;
};

void expectPayments(const BrokerStatement& statement, const std::vector<ExpectedPayment>& expected) {
    ASSERT_EQ(statement.payments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("payment " + std::to_string(i + 1));
        const BrokerPayment& p = statement.payments[i];
        EXPECT_EQ(p.kind, expected[i].kind);
        EXPECT_EQ(p.date, expected[i].date);
        EXPECT_EQ(p.payer, expected[i].payer);
        EXPECT_EQ(p.countryCode, expected[i].country);
        EXPECT_EQ(p.currencyCode, expected[i].currency);
        EXPECT_EQ(p.amount, money(expected[i].amount));
        EXPECT_EQ(p.taxWithheld, money(expected[i].tax));
    }
}

constexpr auto kDividend = BrokerPaymentKind::Dividend;
constexpr auto kInterest = BrokerPaymentKind::Interest;

TEST(BrokerStatement, ActivityStatementGivesEachPaymentWithItsWithholdingsSummed) {
    const BrokerStatement s = ReadBrokerStatement(test::kActivityStatement2015, "2015.csv");
    expectPayments(s, {
        {kDividend, day(12, 2), "KO(US1912161007)", "840", "840", "33", "3.3"},  // split over two rows
        {kDividend, day(8, 5), "SAP(DE0007164600)", "276", "978", "22", "3.3"},  // reversed, withheld again
        {kDividend, day(16, 12), "KO(US1912161007)", "840", "840", "33", "9.9"},
        {kInterest, day(4, 8), "Example Brokers LLC", "", "840", "0.42", "0"},
    });
    // Broker name and period, account data, a trade and its total, three
    // totals of the income sections, a fee.
    EXPECT_EQ(s.skippedRows, 9u);
}

TEST(BrokerStatement, NewerLayoutWithAccountColumnAndALaterHeader) {
    const BrokerStatement s = ReadBrokerStatement(test::kActivityStatementWithAccount, "new.csv");
    expectPayments(s, {
        {kDividend, day(12, 2), "KO(US1912161007)", "840", "840", "33", "3.3"},
        {kDividend, day(4, 8), "MSFT(US5949181045)", "840", "840", "31", "0"},
    });
    EXPECT_EQ(s.skippedRows, 2u); // the period and the total
}

TEST(BrokerStatement, PlainTableInBothSeparatorsAndBothEncodings) {
    const std::vector<ExpectedPayment> semicolon{
        {kDividend, day(12, 2), "Coca-Cola; Co", "840", "840", "33", "3.3"},
        {kInterest, day(4, 8), "Банк АГ", "276", "978", "10.5", "0"},
        {kInterest, day(20, 5), "Albanian Bank", "008", "008", "1000", "0"},
    };
    const std::vector<ExpectedPayment> comma{
        {kDividend, day(12, 2), "Кока-Кола", "840", "840", "33", "3.3"},
        {kInterest, day(4, 8), "Банк АГ", "276", "978", "10.5", "0"},
    };
    const struct {
        const char* name;
        std::string bytes;
        const std::vector<ExpectedPayment>& expected;
    } cases[] = {
        {"utf-8 ;", test::kPlainTableSemicolon, semicolon},
        {"1251 ;", *utf8ToCp1251(test::kPlainTableSemicolon), semicolon},
        {"utf-8 ,", test::kPlainTableComma, comma},
        {"1251 ,", *utf8ToCp1251(test::kPlainTableComma), comma},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BrokerStatement s = ReadBrokerStatement(c.bytes, "table.csv");
        expectPayments(s, c.expected);
        EXPECT_EQ(s.skippedRows, 0u);
    }
}

TEST(BrokerStatement, TheHelpsSampleTableReadsAsDocumented) {
    const BrokerStatement s = ReadBrokerStatement(readFileBytes(VELMAR_HELP_SAMPLE), "broker-sample.csv");
    expectPayments(s, {
        {kDividend, day(12, 2), "Coca-Cola Co (US1912161007)", "840", "840", "33", "3.3"},
        {kDividend, day(8, 5), "SAP SE (DE0007164600)", "276", "978", "22", "3.3"},
        {kDividend, day(16, 12), "Coca-Cola Co (US1912161007)", "840", "840", "33", "9.9"},
        {kInterest, day(4, 8), "Example Bank AG", "276", "978", "10.5", "0"},
    });
}

TEST(BrokerStatement, RefusedInputNamesFileAndRow) {
    const std::string dividendsHeader = "Dividends,Header,Currency,Date,Description,Amount\n";
    const std::string tableHeader = "Дата;Источник;Страна;Валюта;Сумма;Налог;Вид\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "Файл «s.csv»: это не выписка брокера"},
        {"Name,Value\nfoo,bar\n", "Файл «s.csv»: это не выписка брокера"},
        {"Statement,Header,Field Name,Field Value\nTrades,Header,Symbol\nTrades,Data,KO\n",
         "Файл «s.csv»: в выписке нет разделов Dividends, Withholding Tax и Interest"},
        {dividendsHeader + "Dividends,Data,USD,2015-13-01,KO(US1912161007) D,33\n",
         "Файл «s.csv», строка 2: неверная дата «2015-13-01»"},
        {dividendsHeader + "Dividends,Data,USD,12.02.15,KO(US1912161007) D,33\n",
         "Файл «s.csv», строка 2: неверная дата «12.02.15»"},
        {dividendsHeader + "Dividends,Data,USD,2015-02-12,KO(US1912161007) D,3.3.0\n",
         "Файл «s.csv», строка 2: неверная сумма «3.3.0»"},
        {dividendsHeader + "Dividends,Data,USD,2015-02-12,KO(US1912161007) D,\"1,000.00\"\n",
         "Файл «s.csv», строка 2: неверная сумма «1,000.00»"},
        {dividendsHeader + "\n\nDividends,Data,XYZ,2015-02-12,KO(US1912161007) D,33\n",
         "Файл «s.csv», строка 4: неизвестный код валюты «XYZ»"},
        {"Dividends,Data,USD,2015-02-12,KO(US1912161007) D,33\n",
         "Файл «s.csv», строка 1: строка раздела «Dividends» стоит раньше его заголовка"},
        {"Dividends,Header,Currency,Date,Description\n",
         "Файл «s.csv», строка 1: в заголовке раздела «Dividends» нет столбца «Amount»"},
        {dividendsHeader + "Dividends,Data,USD,2015-02-12,\"KO(US1912161007) D,33\n",
         "Файл «s.csv», строка 2: кавычка не закрыта до конца файла"},
        {tableHeader + "12.02.2015;A;US;USD;абв;0;дивиденды\n", "Файл «s.csv», строка 2: неверная сумма «абв»"},
        {tableHeader + "12.02.2015;A;US;USD;-5;0;дивиденды\n", "Файл «s.csv», строка 2: неверная сумма «-5»"},
        {tableHeader + "12.02.2015;A;US;USD;5;x;дивиденды\n", "Файл «s.csv», строка 2: неверная сумма налога «x»"},
        {tableHeader + "12.02.2015;A;US;USD;1000000000000;0;дивиденды\n",
         "Файл «s.csv», строка 2: неверная сумма «1000000000000»"},
        {tableHeader + "30.02.2015;A;US;USD;5;0;дивиденды\n", "Файл «s.csv», строка 2: неверная дата «30.02.2015»"},
        {tableHeader + "12.02.2015;A;US;123;5;0;дивиденды\n", "Файл «s.csv», строка 2: неизвестный код валюты «123»"},
        {tableHeader + "12.02.2015;A;ZZ;USD;5;0;дивиденды\n", "Файл «s.csv», строка 2: неизвестный код страны «ZZ»"},
        {tableHeader + "12.02.2015;A;US;USD;5;0;купоны\n", "Файл «s.csv», строка 2: неизвестный вид дохода «купоны»"},
        {tableHeader + "12.02.2015;;US;USD;5;0;дивиденды\n", "Файл «s.csv», строка 2: не указан источник выплаты"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadBrokerStatement(c.text, "s.csv");
            ADD_FAILURE() << "read without an error";
        } catch (const EBrokerStatement& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
    }
}

TEST(BrokerStatement, OtherYearsAreSkippedAndTheirWithholdingsStayWithThem) {
    const std::string text =
        "Dividends,Header,Currency,Date,Description,Amount\n"
        "Dividends,Data,USD,2015-12-16,KO(US1912161007) Cash Dividend,33\n"
        "Dividends,Data,USD,2016-01-04,KO(US1912161007) Cash Dividend,40\n"
        "Withholding Tax,Header,Currency,Date,Description,Amount\n"
        "Withholding Tax,Data,USD,2015-12-16,KO(US1912161007) Cash Dividend - US Tax,-3.3\n"
        "Withholding Tax,Data,USD,2016-01-04,KO(US1912161007) Cash Dividend - US Tax,-4\n"
        "Withholding Tax,Data,USD,2015-03-01,BP(GB0007980591) Cash Dividend - GB Tax,-1\n";
    const BrokerStatement s = ReadBrokerStatement(text, "s.csv");
    expectPayments(s, {{kDividend, day(16, 12), "KO(US1912161007)", "840", "840", "33", "3.3"}});
    EXPECT_EQ(s.skippedRows, 2u); // the 2016 dividend; the withholding of a payment not in the statement
}

TEST(BrokerStatement, WithholdingsOfInterestAndOfASecurityWithoutIsin) {
    const std::string text =
        "Statement,Header,Field Name,Field Value\n"
        "Dividends,Header,Currency,Date,Description,Amount\n"
        "Dividends,Data,USD,2015-03-02,XYZ Cash Dividend USD 0.10,10\n"
        "Dividends,Data,USD,2015-03-02,XYZ Cash Dividend USD 0.10,-10\n"  // reversed whole
        "Dividends,Data,USD,2015-04-01,ABC Cash Dividend USD 0.20,20\n"
        "Withholding Tax,Header,Currency,Date,Description,Amount\n"
        "Withholding Tax,Data,USD,2015-04-01,ABC Cash Dividend USD 0.20 - US Tax,-2\n"
        "Withholding Tax,Data,USD,2015-05-04,USD Credit Interest for Apr-2015 - US Tax,-0.3\n"
        "Interest,Header,Currency,Date,Description,Amount\n"
        "Interest,Data,USD,2015-05-04,USD Credit Interest for Apr-2015,1\n"
        "Interest,Data,USD,2015-06-02,USD Debit Interest for May-2015,-0.5\n";
    const BrokerStatement s = ReadBrokerStatement(text, "s.csv");
    expectPayments(s, {
        {kDividend, day(1, 4), "ABC", "", "840", "20", "2"},
        {kInterest, day(4, 5), "USD Credit Interest for Apr-2015", "", "840", "1", "0.3"},
    });
    EXPECT_EQ(s.skippedRows, 2u); // the dividend reversed whole; the debit interest
}

// The records a statement gives, at the shipped Bank of Russia rates.
TEST(BrokerImport, RecordsTakeTheRatesOfTheDayAsThePageDoes) {
    const BrokerStatement s = ReadBrokerStatement(test::kActivityStatement2015, "2015.csv");
    mTDeclaration declaration;
    const BrokerImportPlan plan = PlanBrokerImport(declaration, {s}, &shippedRates(), incomes());
    const struct {
        int32_t code, codeRate;
        const char *currencyName, *rate, *income, *tax;
    } expected[] = {
        {1010, 14, "Доллар США", "66.0585", "2179.93", "217.99"},
        {1010, 14, "Евро", "57.2207", "1258.86", "188.83"},
        {1010, 14, "Доллар США", "70.8295", "2337.37", "701.21"},
        {1011, 13, "Доллар США", "62.4677", "26.24", "0"},
    };
    ASSERT_EQ(plan.records.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.records.size(); ++i) {
        SCOPED_TRACE(i);
        const mTCurrencyIncome& r = plan.records[i];
        EXPECT_EQ(r.IncomeCode, expected[i].code);
        EXPECT_EQ(r.IncomeCodeRate, expected[i].codeRate);
        EXPECT_FALSE(r.IncomeCodeName.empty());
        EXPECT_EQ(r.CurrencyName, expected[i].currencyName);
        EXPECT_EQ(r.AutoExchange, 1);
        EXPECT_EQ(r.IncomeDateRate, money(expected[i].rate));
        EXPECT_EQ(r.IncomeDateUnits, 1);
        EXPECT_EQ(r.TaxDateRate, money(expected[i].rate));
        EXPECT_EQ(r.TaxPaymentDate, r.IncomeDate);
        EXPECT_EQ(r.IncomeInRoubles, money(expected[i].income));
        EXPECT_EQ(r.TaxInRoubles, money(expected[i].tax));
    }
    EXPECT_EQ(plan.skippedRows, 9u);
}

TEST(BrokerImport, CurrencyWithoutRateLeavesTheRateForTheUser) {
    const BrokerStatement s = ReadBrokerStatement(test::kPlainTableSemicolon, "t.csv");
    mTDeclaration declaration;
    const BrokerImportPlan plan = PlanBrokerImport(declaration, {s}, &shippedRates(), incomes());
    ASSERT_EQ(plan.records.size(), 3u);
    const mTCurrencyIncome& lek = plan.records[2];
    EXPECT_EQ(lek.CurrencyCode, "008");
    EXPECT_EQ(lek.CurrencyName, "Лек");
    EXPECT_EQ(lek.AutoExchange, 0);
    EXPECT_EQ(lek.IncomeDateUnits, 0);
    EXPECT_TRUE(lek.IncomeDateRate.isZero());
    EXPECT_EQ(lek.IncomeInCurrency, money("1000"));
    EXPECT_TRUE(lek.IncomeInRoubles.isZero());
    // Without any rates file every rate is left to the user.
    const BrokerImportPlan bare = PlanBrokerImport(declaration, {s}, nullptr, incomes());
    for (const mTCurrencyIncome& r : bare.records) {
        EXPECT_EQ(r.AutoExchange, 0);
        EXPECT_EQ(r.IncomeDateUnits, 0);
        EXPECT_TRUE(r.CurrencyName.empty());
    }
}

TEST(BrokerImport, SamePaymentIsNotDoubled) {
    const BrokerStatement s = ReadBrokerStatement(test::kActivityStatement2015, "2015.csv");
    mTDeclaration declaration;
    // Two statements holding the same payments: each payment once.
    const BrokerImportPlan first = PlanBrokerImport(declaration, {s, s}, &shippedRates(), incomes());
    EXPECT_EQ(first.records.size(), 4u);
    EXPECT_EQ(first.duplicates, 4u);
    ApplyBrokerImport(declaration, first);
    ASSERT_EQ(declaration.CurrencyIncomes.Count(), 4u);
    EXPECT_TRUE(declaration.IncomeKinds & kIncomeCurrency);
    // The same statement again: nothing new.
    const BrokerImportPlan again = PlanBrokerImport(declaration, {s}, &shippedRates(), incomes());
    EXPECT_TRUE(again.records.empty());
    EXPECT_EQ(again.duplicates, 4u);
    // A payment differing in one of date, payer, amount, currency is another payment.
    const BrokerStatement other = ReadBrokerStatement(
        "Дата;Источник;Страна;Валюта;Сумма;Налог;Вид\n"
        "12.02.2015;KO(US1912161007);US;USD;33;0;дивиденды\n"  // same as the statement's
        "13.02.2015;KO(US1912161007);US;USD;33;0;дивиденды\n"
        "12.02.2015;KO;US;USD;33;0;дивиденды\n"
        "12.02.2015;KO(US1912161007);US;USD;34;0;дивиденды\n"
        "12.02.2015;KO(US1912161007);US;EUR;33;0;дивиденды\n",
        "t.csv");
    const BrokerImportPlan mixed = PlanBrokerImport(declaration, {other}, &shippedRates(), incomes());
    EXPECT_EQ(mixed.records.size(), 4u);
    EXPECT_EQ(mixed.duplicates, 1u);
}

TEST(BrokerImport, EstimatedIncomeAndNonResidentReturnsTakeNoForeignIncome) {
    const BrokerStatement s = ReadBrokerStatement(test::kActivityStatement2015, "2015.csv");
    for (uint8_t kind : {kReturnNonResident, kReturn4NDFL}) {
        mTDeclaration declaration;
        declaration.ReturnKind = kind;
        EXPECT_THROW(PlanBrokerImport(declaration, {s}, &shippedRates(), incomes()), EBrokerStatement);
    }
}

// The credit is the computation's, payment by payment: the 30 % withheld on
// one payment does not cover another.
TEST(BrokerImport, PreviewShowsTheComputationsCreditPerPayment) {
    const BrokerStatement s = ReadBrokerStatement(test::kActivityStatement2015, "2015.csv");
    mTDeclaration declaration;
    const BrokerImportPlan plan = PlanBrokerImport(declaration, {s}, &shippedRates(), incomes());
    const BrokerPreview preview = PreviewBrokerImport(declaration, plan);
    EXPECT_TRUE(preview.refusal.empty());
    const struct {
        int64_t russianTax, credit;
    } expected[] = {{283, 218}, {164, 164}, {304, 304}, {3, 0}};
    ASSERT_EQ(preview.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < preview.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview.rows[i].record, &plan.records[i]);
        EXPECT_EQ(preview.rows[i].russianTax, Currency::fromRoubles(expected[i].russianTax));
        EXPECT_EQ(preview.rows[i].taxCredited, Currency::fromRoubles(expected[i].credit));
    }
    // The preview leaves the return as it was.
    EXPECT_FALSE(declaration.CurrencyIncomes.Exists());
    // And the return computed after the import credits the same sum.
    ApplyBrokerImport(declaration, plan);
    const ComputedCopy computed = ComputeOnCopy(declaration);
    EXPECT_EQ(computed.svod.PrilB13.TaxCredited, Currency::fromRoubles(686));
    EXPECT_EQ(computed.svod.List1.ForeignTaxCredit, Currency::fromRoubles(686));
    EXPECT_EQ(computed.svod.PrilB13.Dividends, money("5776.16"));
    EXPECT_EQ(computed.svod.PrilB13.OtherIncome, money("26.24"));
}

TEST(BrokerImport, ImportSaveLoadKeepsEveryByte) {
    test::TempDir dir;
    mTDeclaration declaration;
    for (const char* text : {test::kActivityStatement2015, test::kPlainTableSemicolon, test::kActivityStatementWithAccount})
        ApplyBrokerImport(declaration, PlanBrokerImport(declaration, {ReadBrokerStatement(text, "s.csv")},
                                                        &shippedRates(), incomes()));
    ASSERT_EQ(declaration.CurrencyIncomes.Count(), 8u); // the new layout's first payment was already there
    declaration.SaveToFile(dir.file("a.vx5"));
    mTDeclaration loaded;
    loaded.LoadFromFile(dir.file("a.vx5"));
    ASSERT_EQ(loaded.CurrencyIncomes.Count(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const mTCurrencyIncome &a = declaration.CurrencyIncomes.Item(i), &b = loaded.CurrencyIncomes.Item(i);
        EXPECT_TRUE(SamePayment(a, b));
        EXPECT_EQ(a.TaxInCurrency, b.TaxInCurrency);
        EXPECT_EQ(a.IncomeInRoubles, b.IncomeInRoubles);
        EXPECT_EQ(a.TaxInRoubles, b.TaxInRoubles);
        EXPECT_EQ(a.IncomeDateRate, b.IncomeDateRate);
        EXPECT_EQ(a.CountryCode, b.CountryCode);
        EXPECT_EQ(a.CurrencyName, b.CurrencyName);
    }
    loaded.SaveToFile(dir.file("b.vx5"));
    EXPECT_EQ(readFileBytes(dir.file("a.vx5")), readFileBytes(dir.file("b.vx5")));
}

} // namespace
} // namespace velmar
