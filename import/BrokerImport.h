#pragma once
// Foreign dividends and interest from a broker's statement: the activity
// statement of an international broker (CSV with sections) or a plain table of
// payments, one a row. Reading gives the payments; planning turns them into
// foreign-income records of a return, with the Bank of Russia rates of the
// day, and leaves out what the return already holds.
#include "dicts/CurrencyRates.h"
#include "dicts/IncomeDict.h"
#include "model/DeclClasses.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// Income codes of what a statement pays.
inline constexpr int32_t kBrokerDividendCode = 1010;
inline constexpr int32_t kBrokerInterestCode = 1011;

// A statement that cannot be read: the message names the file and the row.
class EBrokerStatement : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BrokerPaymentKind { Dividend, Interest };

// One payment as the statement gives it, with the tax withheld abroad summed
// from its withholding rows.
struct BrokerPayment {
    BrokerPaymentKind kind = BrokerPaymentKind::Dividend;
    TDateTime date;
    std::string payer;          // UTF-8
    std::string countryCode;    // three digits; empty when the statement does not say
    std::string currencyCode;   // three digits
    std::string currencyLetters; // "USD"
    Currency amount;            // in the currency, positive
    Currency taxWithheld;       // in the currency, 0 or positive
    std::size_t line = 0;       // line of the statement where the payment stands
};

struct BrokerStatement {
    std::vector<BrokerPayment> payments; // in the order of the statement
    std::size_t skippedRows = 0;         // trades, fees, totals, other years ...
};

// Reads a statement from its bytes (UTF-8, with or without a byte-order
// mark, or Windows-1251). `fileName` is only for the messages. Throws
// EBrokerStatement on anything it cannot read: no recognisable section, a bad
// date or amount, an unknown currency.
BrokerStatement ReadBrokerStatement(std::string_view bytes, std::string_view fileName);

// A record of the foreign-income page for a payment: code 1010 or 1011 with
// the dictionary's name and rate, the rates of the payment date (the date the
// tax was withheld as well) from the rates file, the rouble amounts. A
// currency or date without a rate leaves the rate empty and the automatic box
// off, as the page does; the page's check then asks for the rate.
mTCurrencyIncome CurrencyIncomeOf(const BrokerPayment& payment, const CurrencyRates* rates, const IncomeDict& incomes);

// True when both records are the same payment: same date, payer, amount and
// currency. Such a payment is imported only once.
bool SamePayment(const mTCurrencyIncome& a, const mTCurrencyIncome& b);

// What an import would add to a return.
struct BrokerImportPlan {
    std::vector<mTCurrencyIncome> records; // new records, in statement order
    std::size_t duplicates = 0;            // payments the return (or an earlier statement) already holds
    std::size_t skippedRows = 0;
};

// Plans the import of `statements` into `declaration`. Throws EBrokerStatement
// when the return cannot take foreign income (an estimated-income return).
BrokerImportPlan PlanBrokerImport(const mTDeclaration& declaration, const std::vector<BrokerStatement>& statements,
                                  const CurrencyRates* rates, const IncomeDict& incomes);

// Adds the planned records, switching foreign-currency income on.
void ApplyBrokerImport(mTDeclaration& declaration, const BrokerImportPlan& plan);

// One planned payment with the computation's figures for it.
struct BrokerPreviewRow {
    const mTCurrencyIncome* record = nullptr;
    Currency russianTax;  // whole roubles
    Currency taxCredited; // whole roubles, never above russianTax
};

// The computation of the return with the planned records added, row by row;
// `refusal` is the computation's message when it refused (the rows then
// carry no tax).
struct BrokerPreview {
    std::vector<BrokerPreviewRow> rows;
    std::string refusal;
};
BrokerPreview PreviewBrokerImport(const mTDeclaration& declaration, const BrokerImportPlan& plan);

} // namespace velmar
