// velmar-cli import-broker OUT.vx5 STATEMENT.csv [STATEMENT.csv ...] [--into RETURN]:
// foreign dividends and interest from brokers' statements into a new resident
// return or into an existing one, one line per imported payment.
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "compute/SvodSumPrilB.h"
#include "dicts/DictError.h"
#include "dicts/DictionaryFiles.h"
#include "import/BrokerImport.h"
#include "platform/FileIo.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace velmar::cli {
namespace {

// The rates file the program reads; none when there is none: every rate is
// then left to the user.
std::optional<CurrencyRates> programRates() {
    const auto path = programDictionary(kCurrencyRatesFile);
    if (!path)
        return std::nullopt;
    return loadCurrencyRates(*path);
}

// "12.02.2015  KO(US1912161007)  840  840  33.00  3.30  66.0585  2179.93  217.99  283  218":
// date, payer, country, currency, amount and tax in the currency, rate,
// roubles, tax abroad in roubles, Russian tax, credit.
void printRow(const BrokerPreviewRow& row) {
    const mTCurrencyIncome& r = *row.record;
    const std::string rate = ExchangeRateText(r.IncomeDateRate, r.IncomeDateUnits);
    std::cout << formatDate(r.IncomeDate) << '\t' << r.SourceName << '\t' << r.CountryCode << '\t' << r.CurrencyCode
              << '\t' << TwoDecimalsText(r.IncomeInCurrency) << '\t' << TwoDecimalsText(r.TaxInCurrency) << '\t'
              << (rate.empty() ? "нет курса" : rate) << '\t' << TwoDecimalsText(r.IncomeInRoubles) << '\t'
              << TwoDecimalsText(r.TaxInRoubles) << '\t' << row.russianTax.units() / Currency::kUnitsPerRouble << '\t'
              << row.taxCredited.units() / Currency::kUnitsPerRouble << '\n';
}

int runImportBroker(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args, {"--into"}, {"--into"});
    if (parsed.positional.size() < 2)
        throw UsageError("the return to write and at least one statement expected");
    // Every statement is read before anything is written: one bad row and
    // nothing of the run is imported.
    std::vector<BrokerStatement> statements;
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
        const std::string& file = parsed.positional[i];
        statements.push_back(ReadBrokerStatement(readFileBytes(file), file));
    }
    std::unique_ptr<mTDeclaration> declaration =
        parsed.has("--into") ? loadReturn(parsed.value("--into")) : std::make_unique<mTDeclaration>();
    const std::optional<CurrencyRates> rates = programRates();
    const BrokerImportPlan plan =
        PlanBrokerImport(*declaration, statements, rates ? &*rates : nullptr, IncomeDict::loadBuiltIn());
    const BrokerPreview preview = PreviewBrokerImport(*declaration, plan);
    ApplyBrokerImport(*declaration, plan);
    declaration->SaveToFile(parsed.positional[0]);
    for (const BrokerPreviewRow& row : preview.rows)
        printRow(row);
    if (plan.duplicates > 0)
        std::cerr << "уже в декларации: " << plan.duplicates << "\n";
    return 0;
}

Registrar registrar({"import-broker", "import-broker OUT.vx5 STATEMENT.csv [STATEMENT.csv ...] [--into RETURN]",
                     "foreign dividends and interest from brokers' statements into a new resident return, or into "
                     "RETURN, saved as OUT.vx5; one line per imported payment",
                     runImportBroker});

} // namespace
} // namespace velmar::cli
