// Importing a broker's statement of 10,000 rows (5,000 dividends and their
// withholdings): reading, rates of the day, the computation of each credit
// for the preview, and adding the records. The goal is under 0.5 s.
#include "dicts/DictionaryFiles.h"
#include "import/BrokerImport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace velmar;

namespace {

std::string statementOfRows(int rows) {
    std::string text = "Statement,Header,Field Name,Field Value\n"
                       "Dividends,Header,Currency,Date,Description,Amount\n";
    std::string withholdings = "Withholding Tax,Header,Currency,Date,Description,Amount,Code\n";
    char line[200];
    for (int i = 0; i < rows / 2; ++i) {
        const int security = i % 100, month = 1 + (i / 100) % 12, day = 1 + (i / 1200) % 28;
        const char* currency = security % 2 ? "USD" : "EUR";
        std::snprintf(line, sizeof line, "T%02d(US%09d%d) Cash Dividend %s 0.10 per Share", security, 100000 + security,
                      security % 10, currency);
        const std::string description = line;
        std::snprintf(line, sizeof line, "Dividends,Data,%s,2015-%02d-%02d,%s,%d.%02d\n", currency, month, day,
                      description.c_str(), 10 + i % 90, i % 100);
        text += line;
        std::snprintf(line, sizeof line, "Withholding Tax,Data,%s,2015-%02d-%02d,%s - US Tax,-%d.%02d,\n", currency,
                      month, day, description.c_str(), 1 + i % 9, i % 100);
        withholdings += line;
    }
    return text + withholdings;
}

void BM_ImportBrokerStatement(benchmark::State& state) {
    const std::string statement = statementOfRows(static_cast<int>(state.range(0)));
    const auto ratesFile = locateDictionary(dictionaryFoldersFor(VELMAR_DATA_DIR), kCurrencyRatesFile);
    const CurrencyRates rates = ratesFile ? loadCurrencyRates(*ratesFile) : CurrencyRates{};
    const IncomeDict incomes = IncomeDict::loadBuiltIn();
    for (auto _ : state) {
        mTDeclaration declaration;
        const BrokerStatement read = ReadBrokerStatement(statement, "bench.csv");
        const BrokerImportPlan plan = PlanBrokerImport(declaration, {read}, &rates, incomes);
        const BrokerPreview preview = PreviewBrokerImport(declaration, plan);
        ApplyBrokerImport(declaration, plan);
        benchmark::DoNotOptimize(preview.rows.size());
        if (declaration.CurrencyIncomes.Count() != static_cast<size_t>(state.range(0) / 2))
            state.SkipWithError("not every dividend was imported");
    }
}

} // namespace

BENCHMARK(BM_ImportBrokerStatement)->Arg(10000)->Unit(benchmark::kMillisecond);
