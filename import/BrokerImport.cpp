#include "import/BrokerImport.h"

#include "compute/ComputeOnCopy.h"
#include "import/BrokerIsoCodes.h"
#include "import/CsvReader.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace velmar {
namespace {

// The page's limit for a payer's name.
constexpr std::size_t kPayerNameChars = 94;
constexpr int kReturnYear = 2015;
constexpr Currency kLargestAmount = Currency::fromRoubles(1'000'000'000'000);

std::string inQuotes(std::string_view text) { return "«" + excerptText(text) + "»"; }

[[noreturn]] void refuse(std::string_view fileName, std::size_t line, const std::string& reason) {
    std::string message = "Файл " + inQuotes(fileName);
    if (line > 0)
        message += ", строка " + std::to_string(line);
    throw EBrokerStatement(message + ": " + reason);
}

std::string statementText(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return cp1251ToUtf8(bytes);
}

std::string trimmed(std::string_view text) { return std::string(TrimText(text)); }

// Lower case of ASCII and Russian letters, enough to compare column names.
std::string lowered(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xD0 && i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x90 && d <= 0x9F) { // А..П
                out += '\xD0';
                out += static_cast<char>(d + 0x20);
            } else if (d >= 0xA0 && d <= 0xAF) { // Р..Я
                out += '\xD1';
                out += static_cast<char>(d - 0x20);
            } else if (d == 0x81) { // Ё
                out += "\xD1\x91";
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(d);
            }
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2015-02-12" (a time after it is allowed) or "12.02.2015".
std::optional<TDateTime> parsePaymentDate(std::string_view text) {
    text = TrimText(text);
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        const std::string_view rest = text.substr(10);
        if (!rest.empty() && rest[0] != ',' && rest[0] != ' ' && rest[0] != ';' && rest[0] != 'T')
            return std::nullopt;
        const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
        if (!allDigits(y) || !allDigits(m) || !allDigits(d))
            return std::nullopt;
        return encodeDate(std::stoi(std::string(y)), std::stoi(std::string(m)), std::stoi(std::string(d)));
    }
    if (text.size() == 10 && text[2] == '.' && text[5] == '.') {
        const std::string_view d = text.substr(0, 2), m = text.substr(3, 2), y = text.substr(6, 4);
        if (!allDigits(y) || !allDigits(m) || !allDigits(d))
            return std::nullopt;
        return encodeDate(std::stoi(std::string(y)), std::stoi(std::string(m)), std::stoi(std::string(d)));
    }
    return std::nullopt;
}

bool inReturnYear(TDateTime date) {
    const std::optional<CivilDate> civil = decodeDate(date);
    return civil && civil->year == kReturnYear;
}

// An amount with "." or, in a plain table, "," as decimal separator; blanks
// (also no-break spaces) between digit groups are allowed.
std::optional<Currency> parseAmount(std::string_view text) {
    std::string compact;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' || text[i] == '\t')
            continue;
        if (text.substr(i, 2) == "\xC2\xA0") {
            ++i;
            continue;
        }
        compact += text[i];
    }
    if (compact.empty())
        return std::nullopt;
    const bool comma = compact.find(',') != std::string::npos;
    const bool point = compact.find('.') != std::string::npos;
    if (comma && point)
        return std::nullopt;
    const std::optional<Currency> amount = Currency::parse(compact, comma ? ',' : '.');
    // The page's amount fields hold twelve digits before the point; the
    // conversion to roubles is exact only within them.
    if (!amount || *amount >= kLargestAmount || *amount <= -kLargestAmount)
        return std::nullopt;
    return amount;
}

std::string cutToChars(std::string text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// "KO(US1912161007) Cash Dividend ..." -> security "US1912161007", payer
// "KO(US1912161007)". Without an ISIN the first word names the security.
struct Security {
    std::string key;
    std::string payer;
    std::string isin;
};

bool isIsin(std::string_view s) {
    if (s.size() != 12)
        return false;
    for (std::size_t i = 0; i < 12; ++i) {
        const char c = s[i];
        const bool upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
        if ((i < 2 && !upper) || (i == 11 && !digit) || (!upper && !digit))
            return false;
    }
    return true;
}

Security securityOf(std::string_view description) {
    description = TrimText(description);
    for (std::size_t open = description.find('('); open != std::string_view::npos;
         open = description.find('(', open + 1)) {
        const std::string_view inside = description.substr(open + 1, 12);
        if (isIsin(inside) && description.substr(open + 13, 1) == ")") {
            return {std::string(inside), std::string(description.substr(0, open + 14)), std::string(inside)};
        }
    }
    const std::string_view word = description.substr(0, description.find(' '));
    return {std::string(word), std::string(word), {}};
}

std::string countryOfIsin(const std::string& isin) {
    if (isin.empty())
        return {};
    return CountryDigitsOf(isin.substr(0, 2)).value_or(std::string());
}

// ---- The broker's activity statement -----------------------------------

const std::vector<std::string_view> kRowKinds{"Header", "Data", "Total", "SubTotal"};

bool isSectionRow(const CsvRow& row) {
    return row.fields.size() >= 2 &&
           std::find(kRowKinds.begin(), kRowKinds.end(), TrimText(row.fields[1])) != kRowKinds.end();
}

struct Columns {
    std::map<std::string, std::size_t> index; // column name -> field index
    std::optional<std::size_t> find(const std::string& name) const {
        const auto it = index.find(name);
        return it == index.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
};

struct Withholding {
    std::string security;
    std::string currency;
    TDateTime date;
    Currency amount;
    std::size_t line;
};

class ActivityStatementReader {
public:
    ActivityStatementReader(std::string_view fileName) : fileName_(fileName) {}

    BrokerStatement read(CsvReader& reader) {
        while (std::optional<CsvRow> row = reader.next()) {
            if (reader.unclosedQuote())
                refuse(fileName_, row->line, "кавычка не закрыта до конца файла");
            readRow(*row);
        }
        if (!sawIncomeSection_)
            refuse(fileName_, 0, "в выписке нет разделов Dividends, Withholding Tax и Interest");
        return finish();
    }

private:
    void readRow(const CsvRow& row) {
        if (!isSectionRow(row)) {
            ++statement_.skippedRows;
            return;
        }
        const std::string section = trimmed(row.fields[0]);
        const std::string kind = trimmed(row.fields[1]);
        const bool income = section == "Dividends" || section == "Withholding Tax" || section == "Interest";
        if (kind == "Header") {
            Columns columns;
            for (std::size_t i = 2; i < row.fields.size(); ++i)
                columns.index.emplace(trimmed(row.fields[i]), i);
            headers_[section] = std::move(columns);
            if (income) {
                sawIncomeSection_ = true;
                for (const char* name : {"Currency", "Date", "Description", "Amount"})
                    if (!headers_[section].find(name))
                        refuse(fileName_, row.line,
                               "в заголовке раздела " + inQuotes(section) + " нет столбца " + inQuotes(name));
            }
            return;
        }
        if (section == "Statement" && kind == "Data" && row.fields.size() >= 4 && trimmed(row.fields[2]) == "BrokerName")
            brokerName_ = trimmed(row.fields[3]);
        if (!income || kind != "Data") {
            ++statement_.skippedRows;
            return;
        }
        const auto header = headers_.find(section);
        if (header == headers_.end())
            refuse(fileName_, row.line, "строка раздела " + inQuotes(section) + " стоит раньше его заголовка");
        const Columns& columns = header->second;
        auto field = [&](const char* name) -> std::string {
            const std::size_t i = *columns.find(name);
            return i < row.fields.size() ? trimmed(row.fields[i]) : std::string();
        };
        const std::string currency = field("Currency");
        // Totals come as data rows too: "Total", "Total in USD", "Total Dividends in USD".
        if (currency.rfind("Total", 0) == 0) {
            ++statement_.skippedRows;
            return;
        }
        const std::optional<std::string> currencyDigits = CurrencyDigitsOf(currency);
        if (!currencyDigits)
            refuse(fileName_, row.line, "неизвестный код валюты " + inQuotes(currency));
        const std::string dateText = field("Date");
        const std::optional<TDateTime> date = parsePaymentDate(dateText);
        if (!date)
            refuse(fileName_, row.line, "неверная дата " + inQuotes(dateText));
        const std::string amountText = field("Amount");
        const std::optional<Currency> amount = parseAmount(amountText);
        if (!amount || amountText.find(',') != std::string::npos)
            refuse(fileName_, row.line, "неверная сумма " + inQuotes(amountText));
        const std::string description = field("Description");

        if (section == "Withholding Tax") {
            const Security security = securityOf(description);
            withholdings_.push_back({security.key, currency, *date, *amount, row.line});
            return;
        }
        if (section == "Interest" && (!inReturnYear(*date) || *amount <= Currency())) {
            // Another year's payments belong to another return; debit interest is no income.
            ++statement_.skippedRows;
            return;
        }
        BrokerPayment payment;
        payment.date = *date;
        payment.currencyCode = *currencyDigits;
        payment.currencyLetters = currency;
        payment.amount = *amount;
        payment.line = row.line;
        if (section == "Interest") {
            payment.kind = BrokerPaymentKind::Interest;
            payment.payer = description;
            interest_.push_back(std::move(payment));
            return;
        }
        const Security security = securityOf(description);
        payment.kind = BrokerPaymentKind::Dividend;
        payment.payer = security.payer;
        payment.countryCode = countryOfIsin(security.isin);
        // A payment corrected within the statement (reversed and paid again)
        // is one payment: its rows are summed.
        const auto key = std::make_tuple(security.key, currency, date->days);
        const auto [it, fresh] = dividendIndex_.emplace(key, dividends_.size());
        if (fresh) {
            // Another year's dividends are kept until the end so that their
            // withholding rows find them, and are then left out.
            const bool otherYear = !inReturnYear(*date);
            dividends_.push_back({security.key, otherYear, std::move(payment)});
        } else {
            dividends_[it->second].payment.amount += *amount;
        }
    }

    // Each withholding row goes to the dividend of its security and currency
    // paid that day; a row dated later (a reversal, a correction) to the last
    // one paid before it; a row of no dividend to the interest paid that day
    // in that currency. A row that fits no payment of the statement (a
    // correction of an earlier year's payment) is counted as skipped.
    void attachWithholding(const Withholding& w) {
        const auto exact = dividendIndex_.find(std::make_tuple(w.security, w.currency, w.date.days));
        if (exact != dividendIndex_.end()) {
            dividends_[exact->second].payment.taxWithheld -= w.amount;
            return;
        }
        Dividend* best = nullptr;
        for (Dividend& d : dividends_)
            if (d.security == w.security && d.payment.currencyLetters == w.currency && d.payment.date.days <= w.date.days &&
                (!best || d.payment.date.days > best->payment.date.days))
                best = &d;
        if (best) {
            best->payment.taxWithheld -= w.amount;
            return;
        }
        for (BrokerPayment& p : interest_)
            if (p.currencyLetters == w.currency && p.date == w.date) {
                p.taxWithheld -= w.amount;
                return;
            }
        ++statement_.skippedRows;
    }

    BrokerStatement finish() {
        for (const Withholding& w : withholdings_)
            attachWithholding(w);
        for (Dividend& d : dividends_) {
            if (d.otherYear || d.payment.amount <= Currency()) {
                // Reversed whole: nothing was paid.
                ++statement_.skippedRows;
                continue;
            }
            statement_.payments.push_back(std::move(d.payment));
        }
        for (BrokerPayment& p : interest_) {
            if (!brokerName_.empty())
                p.payer = brokerName_;
            statement_.payments.push_back(std::move(p));
        }
        for (BrokerPayment& p : statement_.payments) {
            // More tax refunded than withheld leaves nothing paid abroad.
            if (p.taxWithheld < Currency())
                p.taxWithheld = Currency();
            p.payer = cutToChars(p.payer, kPayerNameChars);
        }
        std::stable_sort(statement_.payments.begin(), statement_.payments.end(),
                         [](const BrokerPayment& a, const BrokerPayment& b) { return a.line < b.line; });
        return std::move(statement_);
    }

    struct Dividend {
        std::string security;
        bool otherYear = false;
        BrokerPayment payment;
    };

    std::string_view fileName_;
    BrokerStatement statement_;
    std::map<std::string, Columns> headers_;
    std::map<std::tuple<std::string, std::string, double>, std::size_t> dividendIndex_;
    std::vector<Dividend> dividends_;
    std::vector<BrokerPayment> interest_;
    std::vector<Withholding> withholdings_;
    std::string brokerName_;
    bool sawIncomeSection_ = false;
};

// ---- The plain table ----------------------------------------------------

enum class PlainColumn { Date, Payer, Country, Currency, Amount, Tax, Kind };

struct PlainColumnName {
    PlainColumn column;
    std::vector<std::string_view> names; // lower case
};

const std::vector<PlainColumnName> kPlainColumns{
    {PlainColumn::Date, {"дата", "date"}},
    {PlainColumn::Payer, {"источник", "плательщик", "payer"}},
    {PlainColumn::Country, {"страна", "country"}},
    {PlainColumn::Currency, {"валюта", "currency"}},
    {PlainColumn::Amount, {"сумма", "доход", "amount"}},
    {PlainColumn::Tax, {"налог", "tax"}},
    {PlainColumn::Kind, {"вид", "kind"}},
};

std::optional<std::map<PlainColumn, std::size_t>> plainHeader(const CsvRow& row) {
    std::map<PlainColumn, std::size_t> found;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        const std::string name = lowered(TrimText(row.fields[i]));
        for (const PlainColumnName& c : kPlainColumns)
            if (std::find(c.names.begin(), c.names.end(), name) != c.names.end())
                found.emplace(c.column, i);
    }
    if (found.size() != kPlainColumns.size())
        return std::nullopt;
    return found;
}

BrokerStatement readPlainTable(CsvReader& reader, const std::map<PlainColumn, std::size_t>& columns,
                               std::string_view fileName) {
    BrokerStatement statement;
    while (std::optional<CsvRow> row = reader.next()) {
        if (reader.unclosedQuote())
            refuse(fileName, row->line, "кавычка не закрыта до конца файла");
        auto field = [&](PlainColumn c) {
            const std::size_t i = columns.at(c);
            return i < row->fields.size() ? trimmed(row->fields[i]) : std::string();
        };
        if (std::all_of(row->fields.begin(), row->fields.end(), [](const std::string& f) { return IsBlankText(f); }))
            continue;
        BrokerPayment payment;
        payment.line = row->line;
        const std::string dateText = field(PlainColumn::Date);
        const std::optional<TDateTime> date = parsePaymentDate(dateText);
        if (!date)
            refuse(fileName, row->line, "неверная дата " + inQuotes(dateText));
        payment.date = *date;
        const std::string amountText = field(PlainColumn::Amount);
        const std::optional<Currency> amount = parseAmount(amountText);
        if (!amount || *amount <= Currency())
            refuse(fileName, row->line, "неверная сумма " + inQuotes(amountText));
        payment.amount = *amount;
        const std::string taxText = field(PlainColumn::Tax);
        if (!taxText.empty()) {
            const std::optional<Currency> tax = parseAmount(taxText);
            if (!tax)
                refuse(fileName, row->line, "неверная сумма налога " + inQuotes(taxText));
            // Statements write the tax withheld as a negative amount, people as a positive one.
            payment.taxWithheld = *tax < Currency() ? -*tax : *tax;
        }
        const std::string currency = field(PlainColumn::Currency);
        if (allDigits(currency) && currency.size() == 3) {
            const std::optional<std::string> letters = CurrencyLettersOf(currency);
            if (!letters)
                refuse(fileName, row->line, "неизвестный код валюты " + inQuotes(currency));
            payment.currencyCode = currency;
            payment.currencyLetters = *letters;
        } else {
            const std::optional<std::string> digits = CurrencyDigitsOf(currency);
            if (!digits)
                refuse(fileName, row->line, "неизвестный код валюты " + inQuotes(currency));
            payment.currencyCode = *digits;
            payment.currencyLetters = currency;
        }
        const std::string country = field(PlainColumn::Country);
        if (allDigits(country) && country.size() == 3) {
            payment.countryCode = country;
        } else if (!country.empty()) {
            const std::optional<std::string> digits = CountryDigitsOf(country);
            if (!digits)
                refuse(fileName, row->line, "неизвестный код страны " + inQuotes(country));
            payment.countryCode = *digits;
        }
        const std::string kind = lowered(field(PlainColumn::Kind));
        if (kind.empty() || kind == "дивиденды" || kind == "dividend" || kind == "dividends" || kind == "1010")
            payment.kind = BrokerPaymentKind::Dividend;
        else if (kind == "проценты" || kind == "interest" || kind == "1011")
            payment.kind = BrokerPaymentKind::Interest;
        else
            refuse(fileName, row->line, "неизвестный вид дохода " + inQuotes(field(PlainColumn::Kind)) +
                                            " (ожидается «дивиденды» или «проценты»)");
        payment.payer = cutToChars(field(PlainColumn::Payer), kPayerNameChars);
        if (payment.payer.empty())
            refuse(fileName, row->line, "не указан источник выплаты");
        if (!inReturnYear(payment.date)) {
            ++statement.skippedRows;
            continue;
        }
        statement.payments.push_back(std::move(payment));
    }
    return statement;
}

} // namespace

BrokerStatement ReadBrokerStatement(std::string_view bytes, std::string_view fileName) {
    const std::string text = statementText(bytes);
    // The broker's statement starts with a section row ("Statement,Header,...").
    {
        CsvReader probe(text, ',');
        if (std::optional<CsvRow> first = probe.next(); first && isSectionRow(*first)) {
            CsvReader reader(text, ',');
            return ActivityStatementReader(fileName).read(reader);
        }
    }
    CsvReader reader(text, GuessCsvSeparator(text));
    if (std::optional<CsvRow> header = reader.next()) {
        if (const auto columns = plainHeader(*header))
            return readPlainTable(reader, *columns, fileName);
    }
    refuse(fileName, 0,
           "это не выписка брокера (нет разделов Dividends, Withholding Tax, Interest) и не таблица выплат "
           "(нет столбцов Дата, Источник, Страна, Валюта, Сумма, Налог, Вид)");
}

mTCurrencyIncome CurrencyIncomeOf(const BrokerPayment& payment, const CurrencyRates* rates, const IncomeDict& incomes) {
    mTCurrencyIncome record;
    record.IncomeCode = payment.kind == BrokerPaymentKind::Dividend ? kBrokerDividendCode : kBrokerInterestCode;
    if (const IncomeCodeEntry* entry = incomes.findIncome(std::to_string(record.IncomeCode))) {
        record.IncomeCodeName = entry->name;
        record.IncomeCodeRate = std::atoi(entry->stav.c_str());
    }
    record.SourceName = payment.payer;
    record.CountryCode = payment.countryCode;
    record.IncomeDate = payment.date;
    // The statement gives the tax on the day of the payment.
    record.TaxPaymentDate = payment.date;
    record.CurrencyCode = payment.currencyCode;
    const CurrencyEntry* currency = FindCurrency(rates, payment.currencyCode);
    if (currency)
        record.CurrencyName = currency->name;
    // As the page: the rates of the day when the file has them, with the
    // automatic box on; otherwise empty for the user to type.
    if (const std::optional<TRateOnDate> rate = RateOnDate(currency, payment.date)) {
        record.AutoExchange = 1;
        record.IncomeDateRate = rate->rate;
        record.IncomeDateUnits = rate->units;
        record.TaxDateRate = rate->rate;
        record.TaxDateUnits = rate->units;
    }
    record.SetIncomeInCurrency(payment.amount);
    record.SetTaxInCurrency(payment.taxWithheld);
    return record;
}

bool SamePayment(const mTCurrencyIncome& a, const mTCurrencyIncome& b) {
    return a.IncomeDate == b.IncomeDate && a.SourceName == b.SourceName && a.IncomeInCurrency == b.IncomeInCurrency &&
           a.CurrencyCode == b.CurrencyCode;
}

BrokerImportPlan PlanBrokerImport(const mTDeclaration& declaration, const std::vector<BrokerStatement>& statements,
                                  const CurrencyRates* rates, const IncomeDict& incomes) {
    if (declaration.ReturnKind == kReturn4NDFL)
        throw EBrokerStatement("В декларацию 4-НДФЛ доходы от источников за рубежом не вносятся");
    if (declaration.ReturnKind == kReturnNonResident)
        throw EBrokerStatement("Нерезидент не декларирует доходы от источников за пределами Российской Федерации");
    BrokerImportPlan plan;
    // A payment is known by its date, payer, amount and currency.
    using PaymentKey = std::tuple<double, std::string, int64_t, std::string>;
    const auto keyOf = [](const mTCurrencyIncome& r) {
        return PaymentKey{r.IncomeDate.days, r.SourceName, r.IncomeInCurrency.units(), r.CurrencyCode};
    };
    std::set<PaymentKey> known;
    for (std::size_t i = 0; i < declaration.CurrencyIncomes.Count(); ++i)
        known.insert(keyOf(declaration.CurrencyIncomes.Item(i)));
    for (const BrokerStatement& statement : statements) {
        plan.skippedRows += statement.skippedRows;
        for (const BrokerPayment& payment : statement.payments) {
            mTCurrencyIncome record;
            try {
                record = CurrencyIncomeOf(payment, rates, incomes);
            } catch (const ECurrencyOverflow&) {
                throw EBrokerStatement("Строка " + std::to_string(payment.line) +
                                       " выписки: сумма в рублях выходит за пределы допустимых значений");
            }
            if (!known.insert(keyOf(record)).second) {
                ++plan.duplicates;
                continue;
            }
            plan.records.push_back(std::move(record));
        }
    }
    return plan;
}

void ApplyBrokerImport(mTDeclaration& declaration, const BrokerImportPlan& plan) {
    if (plan.records.empty())
        return;
    declaration.SetIncomeKinds(static_cast<uint8_t>(declaration.IncomeKinds | kIncomeCurrency));
    for (const mTCurrencyIncome& record : plan.records)
        declaration.CurrencyIncomes.Append(record);
}

BrokerPreview PreviewBrokerImport(const mTDeclaration& declaration, const BrokerImportPlan& plan) {
    BrokerPreview preview;
    mTDeclaration copy(declaration);
    ApplyBrokerImport(copy, plan);
    const ComputedCopy computed = ComputeOnCopy(copy);
    preview.refusal = computed.refusal;
    // Every imported code belongs to the 13% sheet; the new records are the
    // last lines of it, in their order.
    const std::vector<DohodCur>& lines = computed.svod.PrilB13.Lines;
    const bool computedLines = !computed.refused() && lines.size() >= plan.records.size();
    const std::size_t first = computedLines ? lines.size() - plan.records.size() : 0;
    for (std::size_t i = 0; i < plan.records.size(); ++i) {
        BrokerPreviewRow row;
        row.record = &plan.records[i];
        if (computedLines) {
            row.russianTax = lines[first + i].RussianTax;
            row.taxCredited = lines[first + i].TaxCredited;
        }
        preview.rows.push_back(row);
    }
    return preview;
}

} // namespace velmar
