#include "pages/IncomeRules.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

namespace velmar {

inline void PrintTo(const TFieldProblem& p, std::ostream* out) {
    *out << '{' << p.message.toStdString() << ", " << p.field << ", skip " << p.skipEnabled << '}';
}

namespace {

Currency rub(int64_t roubles) { return Currency::fromRoubles(roubles); }
Currency kop(int64_t kopecks) { return Currency::fromUnits(kopecks * 100); }

const QString kOver = QStringLiteral("Сумма вычета превышает сумму дохода");

TEST(IncomeLists, RowTextsAndRepeatedMonth) {
    EXPECT_EQ(ItemMonthText(0), QStringLiteral("Нет"));
    EXPECT_EQ(ItemMonthText(7), QStringLiteral("7"));
    EXPECT_EQ(ItemCodeText(0), QStringLiteral("Нет"));
    EXPECT_EQ(ItemCodeText(2000), QStringLiteral("2000"));
    EXPECT_EQ(ItemAmountText(Currency()), QStringLiteral("-"));
    EXPECT_EQ(ItemAmountText(kop(100055)), QStringLiteral("1000,55"));

    const struct {
        uint16_t month, repeated;
    } months[] = {{1, 2}, {11, 12}, {12, 12}, {0, 1}, {40, 12}};
    for (const auto& m : months)
        EXPECT_EQ(RepeatedMonth(m.month), m.repeated) << m.month;
}

TEST(IncomeLists, FarmWorkGroupNeedsFarmPayWithADeduction) {
    RecordList<mTThirteenPercent> sources;
    sources.Create();
    EXPECT_FALSE(FarmWorkShown(sources));
    mTThirteenPercent source;
    mTSourseIncome farm;
    farm.IncomeCode = 2791;
    farm.IncomeAmount = rub(5000);
    source.Incomes.AddIncome(farm);
    sources.Append(mTThirteenPercent(source));
    EXPECT_FALSE(FarmWorkShown(sources)) << "farm pay without a deduction";
    farm.DeductionCode = 509;
    sources.Item(0).Incomes.ReplaceIncome(0, farm);
    EXPECT_TRUE(FarmWorkShown(sources));
    sources.Item(0).Incomes.DeleteIncome(0);
    EXPECT_FALSE(FarmWorkShown(sources));
}

TEST(IncomeItemDialog, WhenADeductionMayBeChosen) {
    using M = TIncomeItemMode;
    const struct {
        M mode;
        int32_t code;
        bool hasDeductions, allowed;
    } table[] = {
        {M::Resident, 2010, true, true},      {M::Resident, 2000, false, false},
        {M::NonResident, 2010, true, false},  {M::NonResident, 1530, true, true},
        {M::NonResident, 2740, true, true},   {M::NonResident, 2720, false, false},
        {M::NonResident13, 2791, true, true}, {M::NonResident13, 2010, true, true},
    };
    for (const auto& r : table)
        EXPECT_EQ(DeductionAllowed(r.mode, r.code, r.hasDeductions), r.allowed) << r.code;
    EXPECT_TRUE(MonthEnabled(M::Resident));
    EXPECT_FALSE(MonthEnabled(M::NonResident));
    EXPECT_TRUE(MonthEnabled(M::NonResident13));
}

TEST(IncomeItemDialog, DeductionLargerThanIncomeOnlyForSales) {
    using M = TIncomeItemMode;
    const struct {
        M mode;
        int32_t income, deduction;
        bool accepted;
    } table[] = {
        {M::Resident, 1530, 201, true},      {M::Resident, 2010, 403, false},  {M::Resident, 1531, 219, true},
        {M::Resident, 9538, 620, true},      {M::Resident, 1510, 901, false},  {M::NonResident13, 1530, 201, true},
        {M::NonResident13, 1531, 219, false}, {M::NonResident13, 1533, 220, false},
        {M::NonResident, 1533, 220, true},
    };
    for (const auto& r : table)
        EXPECT_EQ(ExcessDeductionAccepted(r.mode, r.income, r.deduction), r.accepted)
            << r.income << "/" << r.deduction;
}

TEST(IncomeItemDialog, ConfirmationProblemsInOrder) {
    using M = TIncomeItemMode;
    const QString noCode = QStringLiteral("Не выбран доход");
    const QString noAmount = QStringLiteral("Не указана сумма дохода");
    const QString noDeduction = QStringLiteral("Не выбран вычет");
    const QString noMonth = QStringLiteral("Не указан месяц получения дохода");
    TIncomeItemEntry complete;
    complete.incomeCode = 2000;
    complete.income = rub(30000);
    complete.monthEnabled = true;
    complete.month = 3;
    // Each case changes a copy of the complete entry. The changes are plain function
    // pointers, not generic lambdas: Debian 12's GCC 12 crashes at -O2 and above on generic
    // lambdas inside this aggregate table.
    using Change = void (*)(TIncomeItemEntry&);
    auto with = [&](Change change) {
        TIncomeItemEntry e = complete;
        change(e);
        return e;
    };
    const struct {
        const char* name;
        M mode;
        TIncomeItemEntry entry;
        std::vector<TFieldProblem> problems;
    } table[] = {
        {"complete", M::Resident, complete, {}},
        {"nothing chosen", M::Resident, TIncomeItemEntry{}, {{noCode, 1, true}, {noAmount, 1, false}}},
        {"no amount", M::Resident, with([](TIncomeItemEntry& e) { e.income.reset(); }), {{noAmount, 2, false}}},
        {"no deduction chosen", M::Resident, with([](TIncomeItemEntry& e) { e.deductionAllowed = true; }),
         {{noDeduction, 3, true}}},
        // A resident's line needs its month: an empty one would silently be January.
        {"no month", M::Resident, with([](TIncomeItemEntry& e) { e.month.reset(); }), {{noMonth, 5, false}}},
        {"no month where none is typed", M::NonResident,
         with([](TIncomeItemEntry& e) { e.month.reset(); e.monthEnabled = false; }), {}},
        {"deduction over income", M::Resident, with([](TIncomeItemEntry& e) {
             e.incomeCode = 2010; e.income = rub(3000); e.deductionAllowed = true;
             e.deductionCode = 403; e.deductionEnabled = true; e.deduction = rub(5000);
         }),
         {{kOver, 4, false}}},
        {"sale: expenses over income accepted", M::Resident, with([](TIncomeItemEntry& e) {
             e.incomeCode = 1530; e.income = rub(3000); e.deductionAllowed = true;
             e.deductionCode = 201; e.deductionEnabled = true; e.deduction = rub(5000);
         }),
         {}},
        {"deduction without income", M::Resident, with([](TIncomeItemEntry& e) {
             e.income.reset(); e.deductionAllowed = true;
             e.deductionCode = 403; e.deductionEnabled = true; e.deduction = rub(10);
         }),
         {{noAmount, 2, false}, {kOver, 2, false}}},
        {"computed deduction is not compared", M::Resident, with([](TIncomeItemEntry& e) {
             e.incomeCode = 2201; e.deductionAllowed = true; e.deductionCode = 405; e.deduction = rub(90000);
         }),
         {}},
        // A stored code the lists no longer offer is shown and a new choice asked for.
        {"income code no longer offered", M::Resident, with([](TIncomeItemEntry& e) { e.incomeCodeOffered = false; }),
         {{QStringLiteral("Код дохода 2000 не предусмотрен для этих доходов. Выберите код дохода из справочника"), 1,
           false}}},
        {"deduction code no longer offered", M::Resident, with([](TIncomeItemEntry& e) {
             e.incomeCode = 1530; e.deductionAllowed = true; e.deductionCode = 218; e.deductionCodeOffered = false;
         }),
         {{QStringLiteral("Код вычета 218 не предусмотрен для кода дохода 1530. Выберите вычет из справочника"), 3,
           false}}},
    };
    for (const auto& r : table)
        EXPECT_EQ(IncomeItemProblems(r.mode, r.entry), r.problems) << r.name;
    EXPECT_EQ(IncomeItemSection(M::NonResident13), QStringLiteral("Доходы нерезедентов, облагаемые по ставке 13%"));
    EXPECT_EQ(IncomeItemSection(M::Resident), QStringLiteral("Доходы, облагаемые по ставке 13%"));
}

TEST(IncomeItemDialog, FirstFixGivesTheFieldAndClosingCannotSkipARequiredOne) {
    const std::vector<TFieldProblem> problems = {{QStringLiteral("a"), 1, true}, {QStringLiteral("b"), 2, false},
                                                 {QStringLiteral("c"), 3, true}};
    auto answering = [](std::vector<int> answers, std::vector<TCheckRequest>* asked) {
        return [answers, asked, i = size_t(0)](const TCheckRequest& r) mutable {
            asked->push_back(r);
            return answers.at(i++);
        };
    };
    std::vector<TCheckRequest> asked;
    EXPECT_EQ(AskProblems(answering({kCheckSkip, kCheckFix}, &asked), QStringLiteral("S"), problems), 2);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].skipEnabled);
    EXPECT_FALSE(asked[0].skipAllEnabled);
    EXPECT_EQ(asked[0].section, QStringLiteral("S"));
    asked.clear();
    // A closed window counts as Fix where Skip is not offered.
    EXPECT_EQ(AskProblems(answering({kCheckSkip, kCheckClosed}, &asked), QStringLiteral("S"), problems), 2);
    asked.clear();
    EXPECT_EQ(AskProblems(answering({kCheckClosed, kCheckFix}, &asked), QStringLiteral("S"),
                          {{QStringLiteral("a"), 1, true}, {QStringLiteral("c"), 3, true}}),
              3);
}

TEST(OneIncomeSources, NinePercentTaxAndCheck) {
    EXPECT_EQ(NinePercentTax(rub(1000)), rub(90));
    EXPECT_EQ(NinePercentTax(kop(100555)), rub(90)); // 90,4995
    EXPECT_EQ(NinePercentTax(kop(100556)), rub(91)); // 90,5004
    const QString noIncome = QStringLiteral("Не указана сумма дохода");
    const QString less = QStringLiteral("Сумма дохода меньше суммы удержанного налога");
    const struct {
        std::optional<Currency> income, withheld;
        std::vector<TFieldProblem> problems;
    } table[] = {
        {std::nullopt, std::nullopt, {}},
        {std::nullopt, rub(0), {}},
        {std::nullopt, rub(90), {{noIncome, kFieldIncome, true}}},
        {rub(0), rub(90), {{noIncome, kFieldIncome, true}}},
        {rub(80), rub(90), {{less, kFieldIncome, true}}},
        {rub(1000), rub(90), {}},
    };
    for (const auto& r : table)
        EXPECT_EQ(NinePercentProblems(r.income, r.withheld), r.problems);
}

TEST(OneIncomeSources, DividendCheckUsesTheRateOfTheReturnKind) {
    const QString taxableOver = QStringLiteral("Сумма дивидендов меньше облагаемой суммы дивидендов");
    const QString noDividends = QStringLiteral("Не указана сумма дивидендов");
    const QString withheldOverDividends = QStringLiteral("Сумма дивидендов меньше суммы удержанного налога");
    const QString withheldOverTaxable = QStringLiteral("Облагаемая сумма дивидендов меньше суммы удержанного налога");
    const QString noTax = QStringLiteral("Не указан исчисленный налог");
    auto far = [](int percent) {
        return QStringLiteral("Исчисленный налог значительно отличает от %1% от облагаемой суммы диведендов")
            .arg(percent);
    };
    const struct {
        const char* name;
        uint8_t kind;
        TDividendEntry entry;
        std::vector<TFieldProblem> problems;
    } table[] = {
        {"13005 on 100000 passes", kReturnResident, {rub(100000), rub(100000), rub(13005), rub(13000)}, {}},
        {"13010 is still within 10 roubles", kReturnResident, {rub(100000), rub(100000), rub(13010), rub(13000)},
         {}},
        {"13011 differs", kReturnResident, {rub(100000), rub(100000), rub(13011), rub(13000)},
         {{far(13), kFieldTaxComputed, true}}},
        {"12989 differs", kReturnResident, {rub(100000), rub(100000), rub(12989), rub(12989)},
         {{far(13), kFieldTaxComputed, true}}},
        // A non-resident's dividends are taxed at 15%.
        {"non-resident 15000 passes", kReturnNonResident, {rub(100000), rub(100000), rub(15000), rub(15000)}, {}},
        {"non-resident 13000 differs from 15%", kReturnNonResident,
         {rub(100000), rub(100000), rub(13000), rub(13000)}, {{far(15), kFieldTaxComputed, true}}},
        {"kopecks of the rate count", kReturnResident, {kop(7700), kop(7700), rub(11), std::nullopt}, {}},
        {"taxable over dividends", kReturnResident, {rub(100), rub(200), rub(26), std::nullopt},
         {{taxableOver, kFieldTaxable, true}}},
        {"no dividends", kReturnResident, {std::nullopt, std::nullopt, std::nullopt, rub(13)},
         {{noDividends, kFieldIncome, true},
          {withheldOverTaxable, kFieldTaxWithheld, true},
          {noTax, kFieldTaxComputed, true}}},
        {"withheld over dividends and taxable", kReturnResident, {rub(100), rub(100), rub(13), rub(200)},
         {{withheldOverDividends, kFieldTaxWithheld, true}, {withheldOverTaxable, kFieldTaxWithheld, true}}},
        {"empty", kReturnResident, {}, {{noTax, kFieldTaxComputed, true}}},
    };
    for (const auto& r : table)
        EXPECT_EQ(DividendProblems(r.kind, r.entry), r.problems) << r.name;
    EXPECT_EQ(DividendRatePercent(kReturnResident), 13);
    EXPECT_EQ(DividendRatePercent(kReturnNonResident), 15);
}

TEST(OneIncomeSources, ThirtyFivePercentChecks) {
    const QString withheldOver = QStringLiteral("Удержанная сумма превышает сумму дохода");
    TThirtyFiveEntry prize{2740, rub(3000), true, 505, true, rub(3000), rub(0)};
    using Change = void (*)(TThirtyFiveEntry&);
    auto with = [&](Change change) {
        TThirtyFiveEntry e = prize;
        change(e);
        return e;
    };
    const struct {
        const char* name;
        TThirtyFiveEntry entry;
        std::vector<TFieldProblem> problems;
    } table[] = {
        {"prize with its exemption", prize, {}},
        {"nothing", TThirtyFiveEntry{},
         {{QStringLiteral("Не выбран доход"), kFieldIncomeCode, false},
          {QStringLiteral("Не указана сумма дохода"), kFieldIncome, false}}},
        {"no deduction chosen", with([](TThirtyFiveEntry& e) { e.deductionCode.reset(); e.deductionEnabled = false; }),
         {{QStringLiteral("Не выбран вычет"), kFieldDeductionCode, true}}},
        {"deduction over income", with([](TThirtyFiveEntry& e) { e.deduction = rub(3001); }), {{kOver, kFieldDeduction, false}}},
        {"withheld over income", with([](TThirtyFiveEntry& e) { e.withheld = rub(3001); }),
         {{withheldOver, kFieldTaxWithheld, true}}},
        {"withheld over income is not checked without an enabled deduction",
         with([](TThirtyFiveEntry& e) { e.withheld = rub(3001); e.deductionEnabled = false; }), {}},
    };
    for (const auto& r : table)
        EXPECT_EQ(ThirtyFiveProblems(r.entry), r.problems) << r.name;
}

} // namespace
} // namespace velmar
