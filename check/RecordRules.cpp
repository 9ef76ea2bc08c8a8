#include "check/RecordRules.h"

#include "compute/Rounding.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <limits>

namespace velmar {

bool IncomeCodeWithoutDeductionAmount(int32_t incomeCode) {
    for (int code : {1530, 1531, 1532, 1533, 1535, 1536, 1537, 1538, 1539, 1541, 9537, 9538})
        if (incomeCode == code)
            return true;
    return false;
}

const std::vector<RecordRule<mTCurrencyIncome>>& CurrencyIncomeRules() {
    // An empty date is zero: a new record has none until the user types it.
    static const std::vector<RecordRule<mTCurrencyIncome>> rules = {
        {"По данному источнику выплаты не указана дата получения дохода",
         [](const mTCurrencyIncome& r) { return r.IncomeDate.days == 0; }, kCurrencyIncomeDateField},
        {"По данному источнику выплаты не указана дата уплаты налога",
         [](const mTCurrencyIncome& r) { return r.TaxInRoubles > Currency() && r.TaxPaymentDate.days == 0; },
         kCurrencyTaxDateField},
        {"По данному источнику выплаты не указан код валюты",
         [](const mTCurrencyIncome& r) { return r.CurrencyCode.empty(); }},
        {"По данному источнику выплаты не указан курс валюты",
         [](const mTCurrencyIncome& r) { return r.IncomeDateUnits == 0 || r.IncomeDateRate.isZero(); }},
        {"По данному источнику выплаты не указан код дохода",
         [](const mTCurrencyIncome& r) { return r.IncomeCode == 0; }},
        {"По данному источнику выплаты не указана сумма вычета",
         [](const mTCurrencyIncome& r) {
             return r.DeductionCode != 0 && !IncomeCodeWithoutDeductionAmount(r.IncomeCode) && r.DeductionAmount.isZero();
         }},
        // Last, so the codes of the conditions before it stay as they were. The file needs the payer's country; an imported payment whose statement
        // names none (interest, an ISIN of no country) reaches here without one.
        {"По данному источнику выплаты не указан код страны",
         [](const mTCurrencyIncome& r) {
             const std::string_view code = TrimText(r.CountryCode);
             return code.empty() || code == "000";
         }},
    };
    return rules;
}

const RecordRule<mTCurrencyIncome>* FirstCurrencyIncomeRule(const mTCurrencyIncome& record) {
    for (const auto& rule : CurrencyIncomeRules())
        if (rule.fails(record))
            return &rule;
    return nullptr;
}

std::optional<std::string> FirstCurrencyIncomeProblem(const mTCurrencyIncome& record) {
    if (const RecordRule<mTCurrencyIncome>* rule = FirstCurrencyIncomeRule(record))
        return rule->message;
    return std::nullopt;
}

bool ChoosesExpenseNorm(const std::string& activityKind) { return activityKind == "1" || activityKind == "5"; }

std::vector<bool> ExpenseChoiceMixed(const std::vector<const mTBusinessNew*>& records) {
    std::vector<bool> mixed(records.size(), false);
    const mTBusinessNew* first = nullptr;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!ChoosesExpenseNorm(records[i]->ActivityKind))
            continue;
        if (!first)
            first = records[i];
        mixed[i] = records[i]->HasDocumentedExpenses != first->HasDocumentedExpenses;
    }
    return mixed;
}

std::string AmountInMessage(Currency amount) {
    std::string text = amount.toText();
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string AmountInMessage(__int128 units) {
    if (units >= std::numeric_limits<int64_t>::min() && units <= std::numeric_limits<int64_t>::max())
        return AmountInMessage(Currency::fromUnits(static_cast<int64_t>(units)));
    // Beyond one amount: whole roubles and the fraction without trailing zeros.
    const bool negative = units < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    unsigned fraction = static_cast<unsigned>(magnitude % Currency::kUnitsPerRouble);
    magnitude /= Currency::kUnitsPerRouble;
    std::string whole;
    do {
        whole.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(whole.begin(), whole.end());
    std::string text = (negative ? "-" : "") + whole;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + Currency::kUnitsPerRouble).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        text += "," + digits;
    }
    return text;
}

Currency ExpenseNorm(Currency income) { return ScaleHalfUpTo2(income, 20, 100); }

std::optional<std::string> ExpenseNormProblem(const mTBusinessNew& b) {
    if (b.HasDocumentedExpenses)
        return std::nullopt;
    const Currency norm = ExpenseNorm(b.BusinessIncome);
    if (!(b.ExpensesWithoutDocuments > norm))
        return std::nullopt;
    return "Расходы без документального подтверждения (" + AmountInMessage(b.ExpensesWithoutDocuments)
           + ") превышают 20% от суммы дохода (" + AmountInMessage(norm) + ")";
}

std::optional<std::string> TotalExpensesProblem(const mTBusinessNew& b) {
    if (!b.HasDocumentedExpenses)
        return std::nullopt;
    // Summed wide: four amounts of any size never wrap around.
    const __int128 parts = static_cast<__int128>(b.MaterialExpenses.units()) + b.Depreciation.units()
                           + b.LabourCosts.units() + b.OtherExpenses.units();
    if (parts == b.TotalExpenses.units())
        return std::nullopt;
    return "Общие расходы (" + AmountInMessage(b.TotalExpenses)
           + ") не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных отчислений ("
           + AmountInMessage(parts) + ")";
}

std::optional<std::string> LabourContractsProblem(const mTBusinessNew& b) {
    if (!b.HasDocumentedExpenses || !(b.LabourCosts < b.LabourUnderContracts))
        return std::nullopt;
    return "Расходы по оплате трудовых договоров(" + AmountInMessage(b.LabourUnderContracts)
           + ") превышают сумму расходов на оплату труда (" + AmountInMessage(b.LabourCosts) + ")";
}

} // namespace velmar
