// The JSON form of a return: round trips through the container file and the
// errors that name the offending path.
#include "model/Json.h"
#include "model/RecordWalk.h"
#include "TestSupport.h"
#include "tests/support/FullReturn.h"

#include <functional>

#include <gtest/gtest.h>

using namespace velmar;

namespace {

using test::kFullReturn;

std::string saveToBytes(mTDeclaration& d) {
    test::TempDir dir;
    d.SaveToFile(dir.file("r.vx5"));
    return test::readBytes(dir.file("r.vx5"));
}

std::unique_ptr<mTDeclaration> loadFromBytes(const std::string& bytes) {
    test::TempDir dir;
    test::writeBytes(dir.file("r.vx5"), bytes);
    auto d = std::make_unique<mTDeclaration>();
    d->LoadFromFile(dir.file("r.vx5"));
    return d;
}

} // namespace

TEST(Json, FullReturnRoundTripsThroughTheFileByteForByte) {
    auto fromJson = DeclarationFromJsonText(kFullReturn);
    std::string first = saveToBytes(*fromJson);
    EXPECT_EQ(first.size(), fromJson->SavedSize());

    auto loaded = loadFromBytes(first);
    auto json = DeclarationToJson(*loaded);
    EXPECT_EQ(json["Sources13"][0]["TotalIncome"], "10200.5");
    EXPECT_EQ(json["Sources13"][0]["MonthAmounts"][0], nullptr);
    EXPECT_EQ(json["Sources13"][0]["MonthAmounts"][11], "-0.0001");
    EXPECT_EQ(json["Person"]["Surname"], "Иванов");
    EXPECT_EQ(json["Social"]["Pensions"][0]["ContractDate"], "01.02.2015");
    EXPECT_EQ(json["Property"]["Objects"][0]["City"], "Москва");
    EXPECT_EQ(json["Businesses"][0]["ExpenseReserve"][12], "2");
    EXPECT_EQ(json["SigningDate"], "15.03.2016");

    auto again = DeclarationFromJsonText(json.dump());
    EXPECT_EQ(saveToBytes(*again), first);
    EXPECT_EQ(DeclarationToJson(*again), json);
}

TEST(Json, MissingFieldsKeepTheirDefaults) {
    auto d = DeclarationFromJsonText(R"({"IncomeKinds":1})");
    EXPECT_EQ(d->TaxpayerCategory, 5);
    EXPECT_EQ(d->Person->CountryCode, "643");
    EXPECT_EQ(d->Standard->PersonalCode, 103);
    EXPECT_TRUE(d->Sources13.Exists());
    EXPECT_EQ(d->FarmFoundingDate, encodeDateOrThrow(2000, 1, 1));
}

TEST(Json, ErrorsNameThePath) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"IncomeKinds":1,"Sources13":[{},{"Incomes":[{"IncomeAmount":"12,5x"}]}]})",
         R"(Sources13[1].Incomes[0].IncomeAmount: not an amount: "12,5x")"},
        {R"({"Person":{"Nickname":"x"}})", "Person.Nickname: unknown field"},
        {R"({"Colour":"red"})", "Colour: unknown field"},
        {R"({"ReturnKind":256})", "ReturnKind: out of range: 256"},
        {R"({"CorrectionNumber":4294967295})", "CorrectionNumber: out of range: 4294967295"},
        {R"({"CorrectionNumber":1.5})", "CorrectionNumber: not a whole number: 1.5"},
        {R"({"Person":{"Surname":5}})", "Person.Surname: not a string: 5"},
        {R"({"SigningDate":"31.02.2015"})", R"(SigningDate: not a date: "31.02.2015")"},
        {R"({"EstimatedIncome":100})", "EstimatedIncome: not an amount: 100"},
        {R"({"Sources9":[{"IncomeCode":1011}]})", "Sources9: records need IncomeKinds bit 1"},
        {R"({"IncomeKinds":4,"Businesses":[{"ExpenseReserve":["1"]}]})",
         "Businesses[0].ExpenseReserve: not an array of 13 values"},
        {R"({"IncomeKinds":1,"Sources13":[{"TotalIncome":"5","Incomes":[]}]})",
         "Sources13[0].TotalIncome: is not the sum of Incomes (0)"},
        {R"({"Social":{"Pensions":{}}})", "Social.Pensions: not an array"},
        {R"([1,2])", "(return): not an object"},
        {R"({"Person":)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            DeclarationFromJsonText(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// Hostile input gets our own error with a short message, and no crash: deep
// nesting, numbers beyond every range, huge keys and values, zero characters.
TEST(Json, HostileInputGivesAShortErrorOfItsOwn) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string hugeKey(10'000'000, 'k');
    const std::string hugeText(1'000'000, 'x');
    std::string manyOnes;
    for (int i = 0; i < 20000; ++i)
        manyOnes += "1,";
    struct Case {
        const char* what;
        std::string json;
        const char* message;
    } cases[] = {
        {"an array 100,000 deep where a string belongs", R"({"Person":{"Surname":)" + deep + "}}",
         "not valid JSON: nested deeper than 32 levels"},
        {"a deep value as the whole return", deep, "not valid JSON: nested deeper than 32 levels"},
        {"a number beyond every range", R"({"CorrectionNumber":1e400})", "not valid JSON"},
        {"a huge unknown key", "{\"" + hugeKey + "\":1}", "kkkkkkkkkk"},
        {"a huge text where a number belongs", R"({"ReturnKind":")" + hugeText + "\"}", "ReturnKind: not a whole number: \"xxx"},
        {"a long array where a number belongs", R"({"ReturnKind":[)" + manyOnes + "1]}",
         "ReturnKind: not a whole number: […] (20001 values)"},
        {"a number of 20,000 digits", R"({"ReturnKind":)" + std::string(20000, '1') + "}", "not valid JSON"},
        {"a zero character in a surname", R"({"Person":{"Surname":"Ива\u0000нов"}})",
         "Person.Surname: текст содержит нулевой символ (U+0000)"},
        {"a zero character in a source name", R"({"IncomeKinds":1,"Sources13":[{"SourceName":"\u0000"}]})",
         "Sources13[0].SourceName: текст содержит нулевой символ (U+0000)"},
    };
    for (const auto& c : cases) {
        try {
            DeclarationFromJsonText(c.json);
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const JsonError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message.substr(0, 300);
            EXPECT_LT(message.size(), 400u) << c.what;
        }
    }
}

TEST(Json, ACopyOfAFullReturnEqualsTheOriginal) {
    auto original = DeclarationFromJsonText(kFullReturn);
    mTDeclaration copy(*original);
    EXPECT_TRUE(EqualRecords(copy, *original));
    // The equality sees a change anywhere in the tree.
    std::vector<std::function<void(mTDeclaration&)>> changes = {
        [](mTDeclaration& d) { d.InspectionCode = "7702"; },
        [](mTDeclaration& d) { d.Person->Surname = "Петров"; },
        [](mTDeclaration& d) { d.Sources13.Item(0).Incomes.ReplaceIncome(1, mTSourseIncome{}); },
        [](mTDeclaration& d) { d.Sources13.Item(0).MonthAmounts[0] = Currency(); },
        [](mTDeclaration& d) { d.Social->Pensions[0]->OrgName = "АО НПФ"; },
        [](mTDeclaration& d) { d.Property->Objects[0]->ShareDenominator = 3; },
        [](mTDeclaration& d) { d.Securities->LossCB[9] = Currency(); },
        [](mTDeclaration& d) { d.TaxPayments.Delete(0); },
        [](mTDeclaration& d) { d.SigningDate.days += 1e-9; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        mTDeclaration changed(*original);
        changes[i](changed);
        EXPECT_FALSE(EqualRecords(changed, *original)) << "change " << i;
    }
}
