#include "pages/IncomeRules.h"

#include "compute/Rounding.h"
#include "pages/Formats.h"
#include "pages/TextRules.h"

#include <algorithm>
#include <initializer_list>

namespace velmar {
namespace {

bool oneOf(int32_t code, std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Sales of property and shares (their expenses may exceed the income).
constexpr std::initializer_list<int32_t> kSaleIncomeCodes = {1530, 1531, 1532, 1533, 1535, 1536,
                                                             1537, 1538, 1539, 1541, 9537, 9538};

// Income codes a non-resident may reduce by a deduction on the first page.
constexpr std::initializer_list<int32_t> kNonResidentDeductibleCodes = {
    1530, 1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538, 1539, 1541,
    2720, 2730, 2740, 2760, 2761, 2762, 2770, 2790, 9537, 9538};

constexpr int32_t kFarmPayCode = 2791;

const QString kDeductionOverIncome = QStringLiteral("Сумма вычета превышает сумму дохода");
const QString kNoIncomeAmount = QStringLiteral("Не указана сумма дохода");

bool isZero(const std::optional<Currency>& amount) { return !amount || amount->isZero(); }

} // namespace

QString ItemMonthText(uint16_t month) { return month == 0 ? QStringLiteral("Нет") : QString::number(month); }

QString ItemCodeText(int32_t code) { return code == 0 ? QStringLiteral("Нет") : QString::number(code); }

QString ItemAmountText(Currency amount) { return amount.isZero() ? QStringLiteral("-") : AmountToText(amount); }

QString TotalText(Currency amount) { return AmountToText(amount); }

uint16_t RepeatedMonth(uint16_t month) { return month >= 12 ? uint16_t(12) : uint16_t(month + 1); }

bool FarmWorkShown(const RecordList<mTThirteenPercent>& sources) {
    for (size_t i = 0; i < sources.Count(); ++i)
        for (const mTSourseIncome& item : sources.Item(i).Incomes.items())
            if (item.IncomeCode == kFarmPayCode && item.DeductionCode != 0)
                return true;
    return false;
}

bool DeductionAllowed(TIncomeItemMode mode, int32_t incomeCode, bool hasDeductions) {
    if (!hasDeductions)
        return false;
    return mode != TIncomeItemMode::NonResident || oneOf(incomeCode, kNonResidentDeductibleCodes);
}

bool ExcessDeductionAccepted(TIncomeItemMode mode, int32_t incomeCode, int32_t deductionCode) {
    if (!oneOf(incomeCode, kSaleIncomeCodes))
        return false;
    if (mode == TIncomeItemMode::NonResident13)
        return oneOf(deductionCode, {201, 202, 203, 206, 207, 211, 213, 215, 620});
    return oneOf(deductionCode, {201, 202, 203, 206, 207, 211, 213, 215, 218, 219, 220, 620});
}

bool MonthEnabled(TIncomeItemMode mode) { return mode != TIncomeItemMode::NonResident; }

uint16_t AskProblems(const TCheckAsk& ask, const QString& section, const std::vector<TFieldProblem>& problems) {
    for (const TFieldProblem& problem : problems) {
        const int answer =
            effectiveAnswer(ask({section, problem.message, problem.skipEnabled, false}), problem.skipEnabled);
        if (answer == kCheckFix)
            return problem.field;
    }
    return 0;
}

QString IncomeItemSection(TIncomeItemMode mode) {
    return mode == TIncomeItemMode::NonResident13 ? QStringLiteral("Доходы нерезедентов, облагаемые по ставке 13%")
                                                  : QStringLiteral("Доходы, облагаемые по ставке 13%");
}

std::vector<TFieldProblem> IncomeItemProblems(TIncomeItemMode mode, const TIncomeItemEntry& e) {
    std::vector<TFieldProblem> problems;
    if (!e.incomeCode)
        problems.push_back({QStringLiteral("Не выбран доход"), kItemIncomeCode, true});
    else if (!e.incomeCodeOffered)
        problems.push_back({QStringLiteral("Код дохода %1 не предусмотрен для этих доходов. Выберите код дохода из "
                                           "справочника")
                                .arg(*e.incomeCode),
                            kItemIncomeCode, false});
    if (!e.income)
        problems.push_back({kNoIncomeAmount, e.incomeCode ? uint16_t(kItemIncomeAmount) : uint16_t(kItemIncomeCode),
                            false});
    if (e.deductionAllowed && !e.deductionCode)
        problems.push_back({QStringLiteral("Не выбран вычет"), kItemDeductionCode, true});
    else if (e.deductionCode && !e.deductionCodeOffered)
        problems.push_back({QStringLiteral("Код вычета %1 не предусмотрен для кода дохода %2. Выберите вычет из "
                                           "справочника")
                                .arg(*e.deductionCode)
                                .arg(e.incomeCode.value_or(0)),
                            kItemDeductionCode, false});
    if (e.deductionEnabled && e.deduction) {
        if (!e.income)
            problems.push_back({kDeductionOverIncome, kItemIncomeAmount, false});
        else if (*e.deduction > *e.income
                 && !ExcessDeductionAccepted(mode, e.incomeCode.value_or(0), e.deductionCode.value_or(0)))
            problems.push_back({kDeductionOverIncome,
                                e.deductionCode ? uint16_t(kItemDeductionAmount) : uint16_t(kItemDeductionCode),
                                false});
    }
    // A line without a month would count as January and move the standard
    // deductions and the check of several employers at once.
    if (e.monthEnabled && e.incomeCode && !e.month)
        problems.push_back({QStringLiteral("Не указан месяц получения дохода"), kItemMonth, false});
    return problems;
}

Currency NinePercentTax(Currency income) { return TaxAtRate(income, TaxRate::Percent9); }

std::vector<TFieldProblem> NinePercentProblems(std::optional<Currency> income, std::optional<Currency> withheld) {
    if (isZero(withheld))
        return {};
    if (isZero(income))
        return {{kNoIncomeAmount, kFieldIncome, true}};
    if (*withheld > *income)
        return {{QStringLiteral("Сумма дохода меньше суммы удержанного налога"), kFieldIncome, true}};
    return {};
}

std::vector<TFieldProblem> DividendProblems(uint8_t returnKind, const TDividendEntry& e) {
    const Currency dividends = e.dividends.value_or(Currency());
    const Currency taxable = e.taxable.value_or(Currency());
    const Currency withheld = e.withheld.value_or(Currency());
    std::vector<TFieldProblem> problems;
    if (TaxableAboveIncome(taxable, dividends))
        problems.push_back({QString::fromUtf8(kDividendsBelowTaxableMessage), kFieldTaxable, true});
    if (!(taxable + withheld).isZero()) {
        if (dividends.isZero())
            problems.push_back({QStringLiteral("Не указана сумма дивидендов"), kFieldIncome, true});
        else if (withheld > dividends)
            problems.push_back({QStringLiteral("Сумма дивидендов меньше суммы удержанного налога"), kFieldTaxWithheld,
                                true});
        if (withheld > taxable)
            problems.push_back({QStringLiteral("Облагаемая сумма дивидендов меньше суммы удержанного налога"),
                                kFieldTaxWithheld, true});
    }
    if (isZero(e.taxComputed)) {
        problems.push_back({QStringLiteral("Не указан исчисленный налог"), kFieldTaxComputed, true});
    } else {
        const int percent = DividendRatePercent(returnKind);
        // Compared exactly: the tax at the rate keeps its fraction of a kopeck.
        const int64_t expected = taxable.units() * percent;
        const int64_t computed = e.taxComputed->units() * 100;
        const int64_t tolerance = Currency::fromRoubles(10).units() * 100;
        if (computed - expected > tolerance || expected - computed > tolerance)
            problems.push_back({QStringLiteral("Исчисленный налог значительно отличает от %1% от облагаемой суммы "
                                               "диведендов")
                                    .arg(percent),
                                kFieldTaxComputed, true});
    }
    return problems;
}

std::vector<TFieldProblem> ThirtyFiveProblems(const TThirtyFiveEntry& e) {
    std::vector<TFieldProblem> problems;
    if (!e.incomeCode)
        problems.push_back({QStringLiteral("Не выбран доход"), kFieldIncomeCode, false});
    if (!e.income)
        problems.push_back({kNoIncomeAmount, kFieldIncome, false});
    if (e.deductionAllowed && !e.deductionCode)
        problems.push_back({QStringLiteral("Не выбран вычет"), kFieldDeductionCode, true});
    if (e.deductionEnabled) {
        if (e.deduction && (!e.income || *e.deduction > *e.income))
            problems.push_back({kDeductionOverIncome, kFieldDeduction, false});
        if (e.withheld && (!e.income || *e.withheld > *e.income))
            problems.push_back({QStringLiteral("Удержанная сумма превышает сумму дохода"), kFieldTaxWithheld, true});
    }
    return problems;
}

} // namespace velmar
