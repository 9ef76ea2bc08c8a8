// The codes the deduction pages store and what they show, as tables.
#include "pages/DeductRules.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace velmar;

namespace {

TDateTime date(int y, int m, int d) { return encodeDateOrThrow(y, m, d); }

// The stored codes of the lists are the ones the export turns into the
// file's codes; a list that shifted by one would write wrong codes.
TEST(DeductRules, CodesOfTheLists) {
    struct Case {
        const std::vector<TCodeCaption>* list;
        int32_t code;
        const char* caption;
    } cases[] = {
        {&ObjectKindChoices(), 2, "Квартира"},
        {&ObjectKindChoices(), 4, "Доля (доли) в жилом доме, квартире, комнате"},
        {&ObjectKindChoices(), 8, "Доля (доли) в жилом доме с земельным участком"},
        {&OwnershipKindChoices(), 1, "Индивидуальная"},
        {&OwnershipKindChoices(), 4, "Собственность несовершеннолетнего ребенка"},
        {&OwnershipKindChoices(), 6, "Общая долевая (с заявлением о распределении вычета)"},
        {&TaxpayerSignChoices(), 2, "02 - супруг(а) собственника объекта"},
        {&TaxpayerSignChoices(), 4, "13 - собственник и родитель несовершеннолетнего собственника"},
        {&PensContractKindChoices(), 3, "Добровольное страхование жизни"},
        {&PensContractKindChoices(), 4, "Дополнительные взносы на накопительную пенсию"},
        {&TaxpayerSignChoices(), 7, "код 7"},
        {&ObjectKindChoices(), 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionOfCode(*c.list, c.code), QString::fromUtf8(c.caption)) << c.code;
    EXPECT_EQ(ObjectKindChoices().size(), 8u);
    EXPECT_EQ(TaxpayerSignChoices().size(), 5u);
}

TEST(DeductRules, LossYearsAndTheFirstYearOfTheDeduction) {
    const std::pair<int, int> years[] = {{2014, 0}, {2005, 1}, {2009, 5}, {2013, 9}, {2015, -1}, {2004, -1}};
    for (const auto& [year, index] : years)
        EXPECT_EQ(LossIndexOfYear(year), index) << year;
    // Every index is listed once.
    std::vector<int> seen;
    for (int year : kLossYears)
        seen.push_back(LossIndexOfYear(year));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    EXPECT_EQ(PrivilegeStartOfYear(2015), date(2015, 1, 1));
    EXPECT_EQ(YearOfDate(date(2003, 1, 1)), 2003);
}

TEST(DeductRules, ObjectDialogShowsWhatTheFileNeeds) {
    struct Case {
        const char* what;
        int32_t kind, ownership, sign;
        uint8_t act;
        TDateTime registered, actDate;
        TObjectDialogView view;
    } cases[] = {
        {"flat of 2015", 2, 1, 1, 0, date(2015, 3, 1), date(2003, 1, 1), {false, true, false, false, false}},
        {"flat of 2012: its share", 2, 2, 1, 0, date(2012, 3, 1), date(2003, 1, 1), {false, true, false, false, true}},
        {"act of 2013 decides, not the registration of 2015", 2, 1, 1, 1, date(2015, 3, 1), date(2013, 6, 1),
         {true, false, false, false, true}},
        {"house with land", 7, 1, 1, 0, date(2015, 3, 1), date(2003, 1, 1), {false, true, true, false, false}},
        {"house with land by act: no land date", 7, 1, 1, 1, date(2015, 3, 1), date(2015, 1, 1),
         {true, false, false, false, false}},
        {"joint with application", 2, 3, 1, 0, date(2015, 3, 1), date(2003, 1, 1), {false, true, false, true, false}},
        {"spouse of the sole owner", 2, 1, 2, 0, date(2015, 3, 1), date(2003, 1, 1), {false, true, false, true, false}},
        {"shared with application", 2, 6, 1, 0, date(2015, 3, 1), date(2003, 1, 1), {false, true, false, true, false}},
        {"joint without application", 2, 5, 2, 0, date(2015, 3, 1), date(2003, 1, 1), {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        mTConstructionDeductObj o;
        o.ObjectKind = c.kind;
        o.OwnershipKind = c.ownership;
        o.TaxpayerSign = c.sign;
        o.InvestFlag = c.act;
        o.OwnershipRegDate = c.registered;
        o.PurchaseDate = c.actDate;
        EXPECT_EQ(ObjectDialogView(o), c.view) << c.what;
    }
}

// A month keeps a value read from a file (104, 101...) while its choice stays;
// a changed month is stored as 1 or 2.
TEST(DeductRules, MonthCodesAndStatuses) {
    struct Case {
        int32_t stored;
        int codeChoice, statusChoice;
    } reads[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {104, 1, 0}, {105, 2, 0}, {101, 0, 1}, {102, 0, 2}, {7, 0, 0}};
    for (const Case& c : reads) {
        EXPECT_EQ(MonthCodeChoice(c.stored), c.codeChoice) << c.stored;
        EXPECT_EQ(MonthStatusChoice(c.stored), c.statusChoice) << c.stored;
    }
    struct Save {
        int choice;
        int32_t loaded, code, status;
    } saves[] = {{1, 104, 104, 1}, {2, 104, 2, 2}, {0, 104, 0, 104}, {1, 101, 1, 101},
                 {2, 102, 2, 102}, {1, 0, 1, 1},    {0, 7, 7, 7},   {2, 2, 2, 2}};
    for (const Save& s : saves) {
        EXPECT_EQ(SavedMonthCode(s.choice, s.loaded), s.code) << s.choice << " " << s.loaded;
        EXPECT_EQ(SavedMonthStatus(s.choice, s.loaded), s.status) << s.choice << " " << s.loaded;
    }
}

TEST(DeductRules, StandardPartShowsMonthTablesOnlyByMonth) {
    struct Case {
        const char* what;
        void (*set)(mTStandartDeduct&);
        TStandardView view;
    } cases[] = {
        {"defaults", [](mTStandartDeduct&) {}, {true, false, false, false, false, false, false}},
        {"not granted", [](mTStandartDeduct& s) { s.Granted = 0; }, {false, false, false, false, false, false, false}},
        {"own code by month", [](mTStandartDeduct& s) { s.PersonalCode = 110; },
         {true, true, false, false, false, false, false}},
        {"status by month", [](mTStandartDeduct& s) { s.ParentStatus = 103; },
         {true, false, true, false, false, false, false}},
        {"children by month", [](mTStandartDeduct& s) { s.SetChildrenByMonth(3, 1); },
         {true, false, false, true, false, false, false}},
        {"disabled by month", [](mTStandartDeduct& s) { s.SetDisabledByMonth(0, 1); },
         {true, false, false, false, true, false, false}},
        {"third by month", [](mTStandartDeduct& s) { s.SetThirdByMonth(11, 2); },
         {true, false, false, false, false, true, false}},
        {"entrepreneur's months", [](mTStandartDeduct& s) { s.HasMonthly = 1; },
         {true, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        mTStandartDeduct s;
        c.set(s);
        EXPECT_EQ(StandardView(s), c.view) << c.what;
    }
}

TEST(DeductRules, ResultTexts) {
    EXPECT_EQ(ShownAmount(Currency::fromRoubles(2'500'000)), QStringLiteral("2\u00A0500\u00A0000,00"));
    EXPECT_EQ(ShownAmount(Currency::fromUnits(1234567)), QStringLiteral("123,46"));
    EXPECT_EQ(ShownAmount(Currency::fromUnits(-50)), QStringLiteral("-0,01"));
    EXPECT_EQ(ShownAmount(Currency()), QStringLiteral("0,00"));

    TDeductLiveResult r;
    r.computed = true;
    EXPECT_EQ(TaxResultText(r), QStringLiteral("Налог к уплате или возврату не исчислен"));
    r.toRefund = Currency::fromRoubles(390'000);
    EXPECT_EQ(TaxResultText(r), QStringLiteral("К возврату из бюджета 390\u00A0000,00 руб."));
    r.toRefund = Currency();
    r.toPay = Currency::fromRoubles(13);
    EXPECT_EQ(TaxResultText(r), QStringLiteral("К уплате в бюджет 13,00 руб."));
    r.computed = false;
    EXPECT_EQ(TaxResultText(r), QStringLiteral("Суммы декларации слишком велики для расчета"));
}

} // namespace
