#include "pages/InitialDataRules.h"

#include "model/DeclClasses.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

std::vector<uint16_t> codes(const mTDeclaration& d) {
    std::vector<uint16_t> out;
    for (const TPageProblem& p : InitialDataProblems(d))
        out.push_back(p.code);
    return out;
}

TEST(InitialDataProblems, RepresentativesNeedNameDocumentAndOrganisation) {
    mTDeclaration d;
    d.ConfirmationKind = 2;
    d.RepresentativeName = "  ";
    const std::vector<TPageProblem> problems = InitialDataProblems(d);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].message, QStringLiteral("Не введен номер инспекции"));
    EXPECT_EQ(problems[1].message, QStringLiteral("Не указаны ФИО подписанта-представителя"));
    EXPECT_EQ(problems[2].message, QStringLiteral("Не указан документ, подтверждающий полномочия представителя"));
    EXPECT_EQ(problems[3].message, QStringLiteral("Не указано наименование Юр.лица-представителя"));
    EXPECT_EQ(codes(d), (std::vector<uint16_t>{1, 3, 4, 5}));

    d.ConfirmationKind = 1;
    EXPECT_EQ(codes(d), (std::vector<uint16_t>{1, 3, 4}));
    d.ConfirmationKind = 0;
    EXPECT_EQ(codes(d), (std::vector<uint16_t>{1}));
    d.InspectionCode = "7701";
    EXPECT_TRUE(codes(d).empty());
    d.ConfirmationKind = 2;
    d.RepresentativeName = "Иванов И. И.";
    d.RepresentativeDocument = "Доверенность";
    d.RepresentativeOrganisation = "ООО";
    EXPECT_TRUE(codes(d).empty());
}

// The page asks what the whole-return check asks: four digits exactly (a
// stored "12a4" used to pass the page and stop the check).
TEST(InitialDataProblems, InspectionCodeMustHaveFourDigits) {
    const struct {
        const char* code;
        bool problem;
    } table[] = {{"77", true}, {"12a4", true}, {"77015", true}, {" 770", true}, {"7701", false}};
    for (const auto& row : table) {
        mTDeclaration d;
        d.InspectionCode = row.code;
        const std::vector<TPageProblem> problems = InitialDataProblems(d);
        ASSERT_EQ(problems.size(), row.problem ? 1u : 0u) << row.code;
        if (row.problem) {
            EXPECT_EQ(problems[0].code, kInitialInspection);
            EXPECT_EQ(problems[0].message, QStringLiteral("Код налоговой инспекции должен состоять из 4 цифр"));
        }
    }
}

// A signer kind no button has signs in person for the page and for the check alike.
TEST(InitialDataProblems, UnknownSignerKindNeedsNoRepresentative) {
    mTDeclaration d;
    d.InspectionCode = "7701";
    d.ConfirmationKind = 3;
    EXPECT_TRUE(codes(d).empty());
}

TEST(IncomeKindsFromBoxes, BitsOfTheBoxesAndTheFifthListKept) {
    EXPECT_EQ(IncomeKindsFromBoxes(0, true, true, true, true), 1 + 2 + 4 + 16);
    EXPECT_EQ(IncomeKindsFromBoxes(1 + 2 + 4 + 16, false, false, false, false), 0);
    EXPECT_EQ(IncomeKindsFromBoxes(8 + 1, false, true, false, false), 8 + 2);
}

TEST(HasRussianIncomeData, RecordsOrAmountsOfTheKind) {
    mTDeclaration d;
    d.SetIncomeKinds(kIncomeRF);
    EXPECT_FALSE(HasRussianIncomeData(d));
    d.Sources9.Add();
    EXPECT_TRUE(HasRussianIncomeData(d));
    d.Sources9.Delete(0);
    d.MonthsWorked = 3;
    EXPECT_TRUE(HasRussianIncomeData(d));
}

} // namespace
} // namespace velmar

namespace velmar {
namespace {

// What the conditions page enables and shows, and which page buttons it
// enables, for each return kind, the ticked boxes and the signer.
TEST(InitialViewState, Table) {
    const uint8_t all = kIncomeRF | kIncomeCurrency | kIncomeBusiness | kIncomeInvestTov;
    const struct {
        const char* name;
        uint8_t kind, kinds, signer;
        // boxes enabled: inquiry, currency, business, investTov
        bool inquiry, currency, business, invest;
        bool comment, otherCategories, incomeShown, incomeEnabled, organisationShown, representative, organisation;
        bool bRussian, bForeign, bBusiness, bInvest, bDeduction;
    } table[] = {
        {"resident, nothing ticked", kReturnResident, 0, 0,
         true, true, true, true, true, true, false, false, false, false, false,
         false, false, false, false, false},
        {"resident, Russian income", kReturnResident, kIncomeRF, 0,
         true, true, true, true, true, true, false, false, false, false, false,
         true, false, false, false, true},
        {"resident, only partnerships", kReturnResident, kIncomeInvestTov, 1,
         true, true, true, true, true, true, false, false, false, true, false,
         false, false, false, true, true},
        {"resident, business", kReturnResident, kIncomeBusiness, 0,
         true, true, true, true, true, true, false, true, false, false, false,
         false, false, true, false, true},
        {"resident, only the fifth list", kReturnResident, kIncomeFifth, 0,
         true, true, true, true, true, true, false, false, false, false, false,
         false, false, false, false, true},
        {"non-resident, Russian income and partnerships", kReturnNonResident, kIncomeRF | kIncomeInvestTov, 1,
         true, false, false, true, true, true, false, false, false, true, false,
         true, false, false, true, false},
        {"estimated income, organisation signs", kReturn4NDFL, 0, 2,
         false, false, false, false, false, false, true, true, true, true, true,
         false, false, false, false, false},
        {"estimated income, boxes left from a file", kReturn4NDFL, all, 0,
         false, false, false, false, false, false, true, true, true, false, false,
         true, true, true, true, false},
        {"unknown kind shows as the resident's", 7, kIncomeRF, 3,
         true, true, true, true, true, true, false, false, false, false, false,
         true, false, false, false, true},
    };
    for (const auto& r : table) {
        const TInitialViewState v = InitialViewState(r.kind, r.kinds, r.signer);
        TInitialViewState expected;
        expected.inquiryEnabled = r.inquiry;
        expected.currencyEnabled = r.currency;
        expected.businessEnabled = r.business;
        expected.investTovEnabled = r.invest;
        expected.commentEnabled = r.comment;
        expected.otherCategoriesEnabled = r.otherCategories;
        expected.estimatedIncomeShown = r.incomeShown;
        expected.estimatedIncomeEnabled = r.incomeEnabled;
        expected.organisationSignerShown = r.organisationShown;
        expected.representativeEnabled = r.representative;
        expected.organisationEnabled = r.organisation;
        expected.buttons = {r.bRussian, r.bForeign, r.bBusiness, r.bInvest, r.bDeduction};
        EXPECT_TRUE(v == expected) << r.name;
    }
}

TEST(HasIncomeKindData, EachKindByItsRecords) {
    mTDeclaration d;
    d.SetIncomeKinds(kIncomeCurrency | kIncomeBusiness | kIncomeInvestTov);
    for (uint8_t kind : {kIncomeCurrency, kIncomeBusiness, kIncomeInvestTov})
        EXPECT_FALSE(HasIncomeKindData(d, kind)) << int(kind);
    d.CurrencyIncomes.Add();
    d.InvestPartnerships.Add();
    EXPECT_TRUE(HasIncomeKindData(d, kIncomeCurrency));
    EXPECT_FALSE(HasIncomeKindData(d, kIncomeBusiness));
    EXPECT_TRUE(HasIncomeKindData(d, kIncomeInvestTov));
    EXPECT_EQ(DiscardQuestion(kIncomeCurrency).toStdString(),
              "Все введенные сведения о доходах в иностранной валюте будут удалены. Продолжить?");
}

} // namespace
} // namespace velmar
