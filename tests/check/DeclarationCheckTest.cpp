// The whole-return check: one return per failing condition, the stopping
// rules with scripted answers, and a return that passes.
#include "check/DeclarationCheck.h"
#include "check/Identifiers.h"
#include "check/PersonChecks.h"
#include "model/Json.h"

#include <gtest/gtest.h>

#include <deque>

using namespace velmar;
using nlohmann::json;

namespace {

// A resident's return that passes every check.
json passingReturn() {
    return json::parse(R"({
      "InspectionCode": "7701", "IncomeKinds": 1,
      "Person": {"Surname": "Иванов", "FirstName": "Иван", "INN": "770100000079",
                 "RegionCode": 77, "Street": "Тверская", "OKTMO": "45382000", "PostIndex": "125009",
                 "BirthDate": "15.06.1980"},
      "Sources13": [{"SourceName": "ООО", "SourceINN": "7707083893", "SourceKPP": "770701001",
                     "SourceOKTMO": "45382000", "TaxWithheld": "1300",
                     "Incomes": [{"IncomeCode": 2000, "IncomeAmount": "10000", "Month": 1}]}]
    })");
}

// The purchase deduction claimed for the given objects.
json property(const char* objects) {
    json p = json::parse(R"({"Granted":1})");
    p["Objects"] = json::parse(objects);
    return p;
}

struct Scripted : CheckQuestions {
    std::deque<int> answers;
    std::vector<CheckFinding> shown;
    explicit Scripted(std::deque<int> a = {}) : answers(std::move(a)) {}
    int ask(const CheckFinding& finding) override {
        shown.push_back(finding);
        if (answers.empty())
            return kCheckAnswerFix;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

int32_t check(const json& j, Scripted& questions) {
    auto d = DeclarationFromJson(j);
    return RunDeclarationCheck(*d, questions);
}

} // namespace

TEST(CheckINN, ModesAndControlDigits) {
    struct Case {
        const char* inn;
        int mode;
        int expected;
    } cases[] = {
        {"1234567894", kInnAny, 0}, {"1234567895", kInnAny, 5}, {"123456789", kInnAny, 2},
        {"123456789", kInnOrganisation, 3}, {"500123456750", kInnAny, 0}, {"500123456750", kInnOrganisation, 3},
        {"500123456750", kInnPerson, 0}, {"  ", kInnAny, 1}, {"0000000000", kInnAny, 5},
        {"000000000000", kInnPerson, 5}, {"77010000007X", kInnPerson, 5}, {"770100000079", kInnPerson, 0},
        {"770100000078", kInnPerson, 5}, {"7707083893", kInnPerson, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckINN(c.inn, c.mode), c.expected) << c.inn << " mode " << c.mode;
    EXPECT_EQ(CheckKPP(""), 1);
    EXPECT_EQ(CheckKPP("77070100"), 2);
    EXPECT_EQ(CheckKPP("000000000"), 3);
    EXPECT_EQ(CheckKPP("770701001"), 0);
}

TEST(DeclarationCheck, PassingReturnGivesZeroAndStaysUnchanged) {
    auto d = DeclarationFromJson(passingReturn());
    auto before = DeclarationToJson(*d);
    Scripted questions;
    EXPECT_EQ(RunDeclarationCheck(*d, questions), 0);
    EXPECT_TRUE(questions.shown.empty());
    EXPECT_EQ(DeclarationToJson(*d), before) << "checking must not change the return";
    EXPECT_TRUE(FindAllProblems(*d).empty());
}

TEST(DeclarationCheck, EachConditionPointsAtItsPageAndControl) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        uint16_t page;
        uint16_t code;
        const char* message;
    } cases[] = {
        {"no tax office", [](json& j) { j["InspectionCode"] = ""; }, 1, 1, "Не введен номер инспекции"},
        {"tax office not four digits", [](json& j) { j["InspectionCode"] = "77A1"; }, 1, 1,
         "Код налоговой инспекции должен состоять из 4 цифр"},
        {"representative without name", [](json& j) { j["ConfirmationKind"] = 1; j["RepresentativeDocument"] = "Д"; },
         1, 3, "Не указаны ФИО подписанта-представителя"},
        {"organisation without name",
         [](json& j) { j["ConfirmationKind"] = 2; j["RepresentativeName"] = "П"; j["RepresentativeDocument"] = "Д"; },
         1, 5, "Не указано наименование Юр.лица-представителя"},
        {"no surname", [](json& j) { j["Person"]["Surname"] = ""; }, 2, 1, "Не введена фамилия"},
        {"no first name", [](json& j) { j["Person"]["FirstName"] = ""; }, 2, 2, "Не введено имя"},
        {"short INN", [](json& j) { j["Person"]["INN"] = "7701000000"; }, 2, 4,
         "Длинна ИНН должна быть равна 12 цифрам"},
        {"wrong INN", [](json& j) { j["Person"]["INN"] = "770100000078"; }, 2, 4, "Номер ИНН введен неверно"},
        {"entrepreneur without INN", [](json& j) { j["Person"]["INN"] = ""; j["TaxpayerCategory"] = 0; }, 2, 4,
         "Лицам имеющим доходы от предпринимательской деятельности необходимо ввести ИНН"},
        {"no INN, no birth place", [](json& j) { j["Person"]["INN"] = ""; }, 2, 9, "Не указано место рождения"},
        {"no INN, no document", [](json& j) { j["Person"]["INN"] = ""; j["Person"]["BirthPlace"] = "Москва"; }, 2, 5,
         "Не указан документ, удостоверяющий личность"},
        {"document without number", [](json& j) { j["Person"]["DocTypeCode"] = 21; }, 2, 6,
         "Не указаны серия и номер документа, удостоверяющего личность"},
        {"issued before birth",
         [](json& j) {
             j["Person"]["DocTypeCode"] = 21; j["Person"]["DocSeriesNumber"] = "45 01 123456";
             j["Person"]["BirthDate"] = "01.01.1990"; j["Person"]["DocIssueDate"] = "31.12.1989";
         },
         2, 7, "Дата выдачи документа не может быть меньше даты рождения"},
        {"passport the day before the 14th birthday",
         [](json& j) {
             j["Person"]["DocTypeCode"] = 21; j["Person"]["DocSeriesNumber"] = "45 01 123456";
             j["Person"]["BirthDate"] = "29.02.1992"; j["Person"]["DocIssueDate"] = "27.02.2006";
         },
         2, 7, "Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"},
        {"no birth date", [](json& j) { j["Person"]["BirthDate"] = 0; }, 2, 11, "Не указана дата рождения"},
        {"document without issue date",
         [](json& j) { j["Person"]["DocTypeCode"] = 21; j["Person"]["DocSeriesNumber"] = "45 01 123456"; }, 2, 7,
         "Не указана дата выдачи документа, удостоверяющего личность"},
        {"document without issuer",
         [](json& j) {
             j["Person"]["DocTypeCode"] = 21; j["Person"]["DocSeriesNumber"] = "45 01 123456";
             j["Person"]["BirthDate"] = "29.02.1992"; j["Person"]["DocIssueDate"] = "28.02.2006";
         },
         2, 8, "Не указано, кем выдан документ, удостоверяющий личность"},
        {"4-NDFL without INN", [](json& j) { j["ReturnKind"] = 2; j["Person"]["INN"] = ""; }, 2, 4, "Не указан ИНН"},
        {"4-NDFL with a short OKTMO", [](json& j) { j["ReturnKind"] = 2; j["Person"]["OKTMO"] = "4538"; }, 2, 10,
         "Не введен код ОКТМО(8 или 11 симв.)"},
        {"no region", [](json& j) { j["Person"]["RegionCode"] = 0; }, 3, 2,
         "Не указан регион постоянного местожительства"},
        {"short postal code", [](json& j) { j["Person"]["PostIndex"] = "12500"; }, 3, 6,
         "Почтовый индекс должен содержать ровно 6 цифр"},
        {"no locality nor street", [](json& j) { j["Person"]["Street"] = ""; }, 3, 5,
         "Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"},
        {"second source withholds more than it paid",
         [](json& j) {
             json second = j["Sources13"][0];
             second["TaxWithheld"] = "10000.01";
             j["Sources13"].push_back(second);
         },
         4, 2, "По данному источнику выплаты общая сумма дохода меньше удержанной суммы"},
        {"source without incomes",
         [](json& j) { j["Sources13"][0]["Incomes"] = json::array(); j["Sources13"][0]["TaxWithheld"] = "0"; }, 4, 1,
         "По данному источнику не указаны доходы"},
        {"currency without code",
         [](json& j) {
             j["IncomeKinds"] = 3;
             j["CurrencyIncomes"] = json::parse(R"([{"IncomeCode":1010,"IncomeDate":"20.05.2015"}])");
         },
         7, 1, "По данному источнику выплаты не указан код валюты"},
        {"currency without rate",
         [](json& j) {
             j["IncomeKinds"] = 3;
             j["CurrencyIncomes"] = json::parse(R"([{"IncomeCode":1010,"CurrencyCode":"840","IncomeDateRate":"65",
                  "IncomeDate":"20.05.2015"}])");
         },
         7, 1, "По данному источнику выплаты не указан курс валюты"},
        {"deduction without amount",
         [](json& j) {
             j["IncomeKinds"] = 3;
             j["CurrencyIncomes"] = json::parse(R"([{"IncomeCode":1010,"CurrencyCode":"840","IncomeDateRate":"65",
                  "IncomeDateUnits":1,"DeductionCode":201,"IncomeDate":"20.05.2015"}])");
         },
         7, 1, "По данному источнику выплаты не указана сумма вычета"},
        {"currency without income date",
         [](json& j) { j["IncomeKinds"] = 3; j["CurrencyIncomes"] = json::parse(R"([{"IncomeCode":1010}])"); }, 7, 1,
         "По данному источнику выплаты не указана дата получения дохода"},
        {"tax paid abroad without its date",
         [](json& j) {
             j["IncomeKinds"] = 3;
             j["CurrencyIncomes"] = json::parse(R"([{"IncomeCode":1010,"IncomeDate":"20.05.2015","TaxInRoubles":"100"}])");
         },
         7, 1, "По данному источнику выплаты не указана дата уплаты налога"},
        {"documented and 20% norm mixed",
         [](json& j) {
             j["IncomeKinds"] = 5;
             j["Businesses"] = json::parse(R"([{"ActivityKind":"1","ActivityCode":"01.11"},
                  {"ActivityKind":"5","HasDocumentedExpenses":0}])");
         },
         8, 2, "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%."},
        {"short OKVED code",
         [](json& j) { j["IncomeKinds"] = 5; j["Businesses"] = json::parse(R"([{"ActivityKind":"1","ActivityCode":"01."}])"); },
         8, 1, "Длина кода ОКВЭД должна быть не меньше 4 знаков вклячая точку"},
        {"labour contracts above labour",
         [](json& j) {
             j["IncomeKinds"] = 5;
             j["Businesses"] = json::parse(R"([{"ActivityKind":"2","LabourCosts":"100.5","LabourUnderContracts":"200"}])");
         },
         8, 1, "Расходы по оплате трудовых договоров(200) превышают сумму расходов на оплату труда (100,5)"},
        {"other expenses below their parts",
         [](json& j) {
             j["IncomeKinds"] = 5;
             j["Businesses"] = json::parse(R"([{"ActivityKind":"2","OtherExpenses":"10","TotalExpenses":"100",
                  "ExpenseReserve":["5","6","0","0","0","0","0","0","0","0","0","0","0"]}])");
         },
         8, 1, "Сумма прочих расходов (10) меньше суммы ее составляющих (11)"},
        {"total below the sum of expenses",
         [](json& j) {
             j["IncomeKinds"] = 5;
             j["Businesses"] = json::parse(R"([{"ActivityKind":"2","TotalExpenses":"10","MaterialExpenses":"8",
                  "Depreciation":"3"}])");
         },
         8, 1,
         "Общие расходы (10) не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных "
         "отчислений (11)"},
        {"total with no parts",
         [](json& j) {
             j["IncomeKinds"] = 5;
             j["Businesses"] = json::parse(R"([{"ActivityKind":"2","BusinessIncome":"900000","TotalExpenses":"500000"}])");
         },
         8, 1,
         "Общие расходы (500000) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
         "амортизационных отчислений (0)"},
        {"second activity's norm above 20% of its income",
         [](json& j) {
             j["IncomeKinds"] = 5;
             j["Businesses"] = json::parse(R"([{"ActivityKind":"1","ActivityCode":"01.11","HasDocumentedExpenses":0,
                  "BusinessIncome":"1000","ExpensesWithoutDocuments":"200"},
                 {"ActivityKind":"1","ActivityCode":"47.11","HasDocumentedExpenses":0,
                  "BusinessIncome":"1234.57","ExpensesWithoutDocuments":"246.92"}])");
         },
         8, 2, "Расходы без документального подтверждения (246,92) превышают 20% от суммы дохода (246,91)"},
        {"taxable income above the source's rows",
         [](json& j) { j["Sources13"][0]["TaxableIncome"] = "10000.01"; }, 4, 1,
         "По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода по месяцам"},
        {"taxable dividends above the dividends",
         [](json& j) {
             j["DividendSources"] = json::parse(R"([{"IncomeCode":1010,"SourceName":"АО","TotalIncome":"1000",
                  "TaxableIncome":"1000"},{"IncomeCode":1010,"SourceName":"ПАО","TotalIncome":"1000",
                  "TaxableIncome":"1000.01"}])");
         },
         5, 2, "Сумма дивидендов меньше облагаемой суммы дивидендов"},
        {"taxable interest at 9% above the interest",
         [](json& j) {
             j["Sources9"] = json::parse(R"([{"IncomeCode":1011,"SourceName":"Банк","TotalIncome":"1000",
                  "TaxableIncome":"1500","TaxComputed":"135"}])");
         },
         14, 1, "По данному источнику выплаты облагаемая сумма дохода больше суммы дохода"},
        {"non-resident's taxable income above the rows",
         [](json& j) {
             j["ReturnKind"] = 1;
             j["Sources13NR"] = j["Sources13"];
             j["Sources13NR"][0]["TaxableIncome"] = "20000";
         },
         13, 1, "По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода по месяцам"},
        {"social deductions claimed without data", [](json& j) { j["Social"]["Granted"] = 1; }, 9, 1,
         "Не введены данные по социальным налоговым вычетам"},
        {"standard deductions at two employers in the same month",
         [](json& j) {
             j["Sources13"][0]["StandardBySource"] = 1;
             json second = j["Sources13"][0];
             second["Incomes"][0]["Month"] = 3;
             j["Sources13"][0]["Incomes"].push_back(json::parse(R"({"IncomeCode":2000,"IncomeAmount":"1","Month":3})"));
             j["Sources13"].push_back(second);
         },
         9, 2, "Вы не могли получать стандартные вычеты работая в нескольких местах ОДНОВРЕМЕННО."},
        {"property object without its kind",
         [](json& j) { j["Property"] = property(R"([{"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015"}])"); }, 10, 1,
         "По данному объекту не указано наименование объекта"},
        {"property object without its registration date",
         [](json& j) { j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1}])"); }, 10, 1,
         "По данному объекту не указана дата регистрации права собственности на жилье"},
        {"transfer act without its date",
         [](json& j) { j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"InvestFlag":1}])"); }, 10, 1,
         "По данному объекту не указана дата акта о передаче"},
        {"house with land without the land's date",
         [](json& j) { j["Property"] = property(R"([{"ObjectKind":7,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015"}])"); },
         10, 1, "По данному объекту не указана дата регистрации права собственности на землю"},
        {"joint ownership without the application's date",
         [](json& j) {
             j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"OwnershipKind":3,"OwnershipRegDate":"01.03.2015"}])");
         },
         10, 1, "По данному объекту не указана дата заявления о распределении вычета"},
        {"second property object whose start year was cleared",
         [](json& j) {
             j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015"},
                                         {"ObjectKind":2,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015",
                                          "PrivilegeStartDate":0}])");
         },
         10, 2, "По данному объекту не указан год начала использования вычета"},
        {"second property object without taxpayer sign",
         [](json& j) {
             j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":5,"OwnershipRegDate":"01.03.2015"},
                                         {"ObjectKind":2,"TaxpayerSign":6,"OwnershipRegDate":"01.03.2015"}])");
         },
         10, 2, "По данному объекту не указан признак налогоплательщика"},
        {"share 0/0 before 2014",
         [](json& j) { j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2012"}])"); },
         10, 1, "По данному объекту неверно указана доля в праве собственности (числитель должен быть больше 0 и не "
                "больше знаменателя)"},
        {"share 2/1 by a transfer act of 2013",
         [](json& j) {
             j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015",
                 "InvestFlag":1,"PurchaseDate":"20.12.2013","ShareNumerator":2,"ShareDenominator":1}])");
         },
         10, 1, "По данному объекту неверно указана доля в праве собственности (числитель должен быть больше 0 и не "
                "больше знаменателя)"},
        {"interest on two objects",
         [](json& j) {
             j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015","ObjectInterest":"10"},
                                         {"ObjectKind":3,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015"},
                                         {"ObjectKind":1,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015","ObjectInterest":"5"}])");
         },
         10, 3, "Проценты по кредитам на приобретение жилья можно заявить к вычету только по одному объекту"},
        {"OKTMO of a wrong length", [](json& j) { j["Person"]["OKTMO"] = "453820"; }, 3, 4,
         "Код ОКТМО (по месту жительства) должен содержать 8 или 11 символов"},
        {"no OKTMO with tax to pay",
         [](json& j) { j["Person"]["OKTMO"] = ""; j["Sources13"][0]["TaxWithheld"] = "0"; }, 3, 4,
         "Не введен код ОКТМО(8 или 11 симв.) по месту жительства"},
        {"refund spread onto a source without OKTMO",
         [](json& j) {
             j["Sources13"][0]["SourceOKTMO"] = "";
             j["Social"] = json::parse(R"({"Granted":1,"Medical":"5000"})");
         },
         4, 1, "По данному источнику выплаты не указан код ОКТМО"},
        {"refund while neither taxpayer nor source has an OKTMO",
         [](json& j) {
             j["Person"]["OKTMO"] = "";
             j["Sources13"][0]["SourceOKTMO"] = "";
             j["Social"] = json::parse(R"({"Granted":1,"Medical":"5000"})");
         },
         3, 4, "Не введен код ОКТМО(8 или 11 симв.) по месту жительства"},
    };
    for (const auto& c : cases) {
        json j = passingReturn();
        c.spoil(j);
        Scripted questions;
        int32_t result = check(j, questions);
        ASSERT_EQ(questions.shown.size(), 1u) << c.what;
        EXPECT_EQ(questions.shown[0].message, c.message) << c.what;
        EXPECT_EQ(CheckResultPage(result), c.page) << c.what;
        EXPECT_EQ(CheckResultCode(result), c.code) << c.what;
    }
}

TEST(DeclarationCheck, CancelOnTheFirstPageShowsTheNextMessageThere) {
    json j = passingReturn();
    j["InspectionCode"] = "";
    j["ConfirmationKind"] = 2;
    Scripted cancelAll({kCheckAnswerCancel, kCheckAnswerCancel, kCheckAnswerCancel, kCheckAnswerCancel});
    int32_t result = check(j, cancelAll);
    ASSERT_EQ(cancelAll.shown.size(), 4u);
    EXPECT_EQ(cancelAll.shown[1].message, "Не указаны ФИО подписанта-представителя");
    EXPECT_EQ(cancelAll.shown[3].message, "Не указано наименование Юр.лица-представителя");
    EXPECT_EQ(cancelAll.shown[0].title, "Задание условий");
    EXPECT_TRUE(CheckResultCancelled(result));
    EXPECT_EQ(CheckResultPage(result), 1);

    Scripted fixSecond({kCheckAnswerCancel, kCheckAnswerFix});
    result = check(j, fixSecond);
    EXPECT_EQ(fixSecond.shown.size(), 2u) << "Fix ends the run";
    EXPECT_EQ(CheckResultPage(result), 1);
    EXPECT_EQ(CheckResultCode(result), 3);
}

TEST(DeclarationCheck, CancelElsewhereEndsTheRun) {
    json j = passingReturn();
    j["Person"]["Surname"] = "";
    j["Person"]["FirstName"] = "";
    j["Person"]["RegionCode"] = 0;
    Scripted questions({kCheckAnswerCancel});
    int32_t result = check(j, questions);
    EXPECT_EQ(questions.shown.size(), 1u);
    EXPECT_TRUE(CheckResultCancelled(result));
    EXPECT_EQ(CheckResultPage(result), 2);

    auto d = DeclarationFromJson(j);
    auto all = FindAllProblems(*d);
    ASSERT_EQ(all.size(), 3u) << "the full listing goes on past each problem";
    EXPECT_EQ(all[2].page, 3);
}

TEST(DeclarationCheck, AnswersTheTitleOfTheDeductionRule) {
    json j = passingReturn();
    j["Social"]["Granted"] = 1;
    Scripted questions;
    check(j, questions);
    ASSERT_EQ(questions.shown.size(), 1u);
    EXPECT_EQ(questions.shown[0].title, "Социальные вычеты");
}

// Objects the file can carry: a share of a 2015 flat is not asked for, one
// interest claim is fine; nobody looks at objects a non-resident cannot claim.
TEST(DeclarationCheck, SoundPropertyObjectsPass) {
    json j = passingReturn();
    j["Property"] = property(R"([{"ObjectKind":2,"TaxpayerSign":1,"OwnershipRegDate":"01.03.2015","ObjectInterest":"10"},
                                {"ObjectKind":4,"TaxpayerSign":2,"OwnershipRegDate":"01.03.2010",
                                 "ShareNumerator":1,"ShareDenominator":2}])");
    Scripted questions;
    EXPECT_EQ(check(j, questions), 0);
    EXPECT_TRUE(questions.shown.empty());

    j["ReturnKind"] = 1;
    j["Property"]["Objects"][0]["ObjectKind"] = 0;
    EXPECT_TRUE(FindAllProblems(*DeclarationFromJson(j)).empty());
}

TEST(DeclarationCheck, AReturnTheComputationRefusesIsLeftToTheExport) {
    json j = passingReturn();
    j["Sources13"][0]["Incomes"][0]["IncomeAmount"] = "20000000000000";
    j["Sources13"][0]["Incomes"].push_back(j["Sources13"][0]["Incomes"][0]);
    auto d = DeclarationFromJson(j);
    Scripted questions;
    EXPECT_NO_THROW(RunDeclarationCheck(*d, questions));
    EXPECT_NO_THROW(FindAllProblems(*d));
}

// Two 13% sources in one month are a problem only when standard deductions are
// computed on both: a salary and a sale in the same month are an ordinary return.
TEST(DeclarationCheck, OnlySourcesWithStandardDeductionsOverlap) {
    struct Case {
        const char* what;
        int firstBySource, secondBySource;
        bool fires;
    } cases[] = {
        {"deductions at both employers", 1, 1, true},
        {"salary with deductions and a sale", 1, 0, false},
        {"a sale and a salary with deductions", 0, 1, false},
        {"no source with deductions", 0, 0, false},
    };
    for (const auto& c : cases) {
        json j = passingReturn();
        json sale = j["Sources13"][0];
        sale["SourceName"] = "Покупатель";
        sale["Incomes"][0]["IncomeCode"] = 1520;
        j["Sources13"][0]["StandardBySource"] = c.firstBySource;
        sale["StandardBySource"] = c.secondBySource;
        j["Sources13"].push_back(sale);
        j["Standard"]["Granted"] = 1;
        bool fired = false;
        for (const auto& f : FindAllProblems(*DeclarationFromJson(j)))
            fired = fired || f.message == "Вы не могли получать стандартные вычеты работая в нескольких местах ОДНОВРЕМЕННО.";
        EXPECT_EQ(fired, c.fires) << c.what;
    }
}

// The estimated-income return has no birth or document data on screen or in
// its file: an incomplete document left from an annual return must not stop it.
TEST(DeclarationCheck, EstimatedIncomeReturnAsksNoDocumentOrBirthPlace) {
    json j = passingReturn();
    j["ReturnKind"] = 2;
    j["IncomeKinds"] = 0;
    j.erase("Sources13");
    j["Person"]["DocTypeCode"] = 21;
    j["Person"]["DocTypeName"] = "Паспорт гражданина РФ";
    auto d = DeclarationFromJson(j);
    for (const CheckFinding& finding : FindAllProblems(*d))
        EXPECT_NE(finding.page, kPagePersonName) << finding.message;
    // The same return as an annual one is asked for the document's details.
    d->ReturnKind = 0;
    bool asked = false;
    for (const CheckFinding& finding : FindAllProblems(*d))
        asked = asked || (finding.page == kPagePersonName && finding.code == 6);
    EXPECT_TRUE(asked);
}

// Totals typed from a certificate that may still be right: asked, with the
// offer to skip. "Исправить" points at the source; "Пропустить" lets the check
// go on and pass.
TEST(DeclarationCheck, SourceTotalsThatMayBeRightAreAsked) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        uint16_t page;
        uint16_t code;
        const char* message;
    } cases[] = {
        {"taxable income above the rows less their deductions",
         [](json& j) {
             j["Sources13"][0]["Incomes"].push_back(json::parse(
                 R"({"IncomeCode":2760,"IncomeAmount":"4000","DeductionCode":503,"DeductionAmount":"4000","Month":2})"));
             j["Sources13"][0]["TaxableIncome"] = "14000";
         },
         4, 1,
         "По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода за вычетом сумм вычетов по "
         "доходам. Сверьте суммы со справкой о доходах"},
        {"tax computed above 13% of the taxable income by more than a rouble",
         [](json& j) { j["Sources13"][0]["TaxableIncome"] = "10000"; j["Sources13"][0]["TaxComputed"] = "1301.01"; },
         4, 1, "По данному источнику выплаты исчисленный налог больше 13% от облагаемой суммы дохода"},
        {"December repeated once too often",
         [](json& j) {
             json& rows = j["Sources13"][0]["Incomes"];
             rows = json::array();
             for (int month = 1; month <= 12; ++month)
                 rows.push_back(json{{"IncomeCode", 2000}, {"IncomeAmount", "80000"}, {"Month", month}});
             rows.push_back(rows[11]);
             j["Sources13"][0]["TaxableIncome"] = "960000";
             j["Sources13"][0]["TaxComputed"] = "124800";
             j["Sources13"][0]["TaxWithheld"] = "124800";
         },
         4, 1, "По данному источнику выплаты доход с одним и тем же кодом указан за один месяц дважды"},
        {"dividend tax above 13%",
         [](json& j) {
             j["DividendSources"] = json::parse(R"([{"IncomeCode":1010,"SourceName":"АО","TotalIncome":"10000",
                  "TaxableIncome":"10000","TaxComputed":"1302","TaxWithheld":"1302"}])");
         },
         5, 1, "По данному источнику выплаты исчисленный налог больше 13% от облагаемой суммы дохода"},
        {"non-resident's dividend tax above 15%",
         [](json& j) {
             j["ReturnKind"] = 1;
             j["DividendSources"] = json::parse(R"([{"IncomeCode":1010,"SourceName":"АО","TotalIncome":"10000",
                  "TaxableIncome":"10000","TaxComputed":"1502"}])");
         },
         5, 1, "По данному источнику выплаты исчисленный налог больше 15% от облагаемой суммы дохода"},
        {"non-resident's income at 30% taxed above 30%",
         [](json& j) {
             j["ReturnKind"] = 1;
             j["Sources13"][0]["TaxableIncome"] = "10000";
             j["Sources13"][0]["TaxComputed"] = "3002";
         },
         4, 1, "По данному источнику выплаты исчисленный налог больше 30% от облагаемой суммы дохода"},
        {"interest tax above 9%",
         [](json& j) {
             j["Sources9"] = json::parse(R"([{"IncomeCode":1011,"SourceName":"Банк","TotalIncome":"1000",
                  "TaxableIncome":"1000","TaxComputed":"92"}])");
         },
         14, 1, "По данному источнику выплаты исчисленный налог больше 9% от облагаемой суммы дохода"},
        {"second non-resident source repeats a month",
         [](json& j) {
             j["ReturnKind"] = 1;
             j["Sources13NR"] = j["Sources13"];
             j["Sources13NR"].push_back(j["Sources13"][0]);
             j["Sources13NR"][1]["Incomes"].push_back(j["Sources13"][0]["Incomes"][0]);
         },
         13, 2, "По данному источнику выплаты доход с одним и тем же кодом указан за один месяц дважды"},
    };
    for (const auto& c : cases) {
        json j = passingReturn();
        c.spoil(j);

        Scripted fix({kCheckAnswerFix});
        const int32_t result = check(j, fix);
        ASSERT_EQ(fix.shown.size(), 1u) << c.what;
        EXPECT_EQ(fix.shown[0].message, c.message) << c.what;
        EXPECT_TRUE(fix.shown[0].question) << c.what;
        EXPECT_EQ(CheckResultPage(result), c.page) << c.what;
        EXPECT_EQ(CheckResultCode(result), c.code) << c.what;

        Scripted skip({kCheckAnswerSkip});
        EXPECT_EQ(check(j, skip), 0) << c.what << ": a skipped question lets the return pass";
        EXPECT_EQ(skip.shown.size(), 1u) << c.what;

        const auto all = FindAllProblems(*DeclarationFromJson(j));
        ASSERT_EQ(all.size(), 1u) << c.what;
        EXPECT_TRUE(all[0].question) << c.what;
    }
}

// Figures a certificate really shows pass without a question.
TEST(DeclarationCheck, SoundSourceTotalsPass) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
    } cases[] = {
        {"tax exactly a rouble above 13%",
         [](json& j) { j["Sources13"][0]["TaxableIncome"] = "10000"; j["Sources13"][0]["TaxComputed"] = "1301"; }},
        {"taxable income equal to the rows less their deductions",
         [](json& j) {
             j["Sources13"][0]["Incomes"].push_back(json::parse(
                 R"({"IncomeCode":2760,"IncomeAmount":"5000","DeductionCode":503,"DeductionAmount":"4000","Month":2})"));
             j["Sources13"][0]["TaxableIncome"] = "11000";
         }},
        {"a sale whose deduction is claimed in the return",
         [](json& j) {
             j["Sources13"][0]["Incomes"].push_back(json::parse(
                 R"({"IncomeCode":1520,"IncomeAmount":"300000","DeductionCode":906,"DeductionAmount":"250000","Month":2})"));
             j["Sources13"][0]["TaxableIncome"] = "310000";
         }},
        {"the same code in two months",
         [](json& j) { j["Sources13"][0]["Incomes"].push_back(json::parse(R"({"IncomeCode":2000,"IncomeAmount":"1","Month":2})")); }},
        {"two codes in one month",
         [](json& j) { j["Sources13"][0]["Incomes"].push_back(json::parse(R"({"IncomeCode":2010,"IncomeAmount":"1","Month":1})")); }},
        {"a non-resident's rows carry no month",
         [](json& j) {
             j["ReturnKind"] = 1;
             j["Sources13"][0]["Incomes"].push_back(j["Sources13"][0]["Incomes"][0]);
         }},
        {"dividends at 13% with the tax rounded",
         [](json& j) {
             j["DividendSources"] = json::parse(R"([{"IncomeCode":1010,"SourceName":"АО","TotalIncome":"10000",
                  "TaxableIncome":"9999.99","TaxComputed":"1300","TaxWithheld":"1300"}])");
         }},
        {"amounts beyond any certificate do not wrap around",
         [](json& j) {
             j["Sources13"][0]["TaxableIncome"] = "-922337203685477";
             j["Sources13"][0]["TaxComputed"] = "-922337203685477";
         }},
    };
    for (const auto& c : cases) {
        json j = passingReturn();
        c.change(j);
        for (const auto& f : FindAllProblems(*DeclarationFromJson(j)))
            ADD_FAILURE() << c.what << ": " << f.page << " " << f.code << " " << f.message;
    }
}

// "Пропустить все" on a question skips every later question of the run, but a
// problem that must be fixed is still shown.
TEST(DeclarationCheck, SkipAllOnAQuestionSkipsTheRestOfTheQuestions) {
    json j = passingReturn();
    j["Sources13"][0]["TaxableIncome"] = "10000";
    j["Sources13"][0]["TaxComputed"] = "1400";
    j["Sources13"][0]["Incomes"].push_back(j["Sources13"][0]["Incomes"][0]);
    j["Sources13"][0]["Incomes"][1]["IncomeAmount"] = "1";
    j["DividendSources"] = json::parse(R"([{"IncomeCode":1010,"SourceName":"АО","TotalIncome":"1000",
         "TaxableIncome":"1000","TaxComputed":"200"}])");

    Scripted skipEach({kCheckAnswerSkip, kCheckAnswerSkip, kCheckAnswerSkip});
    EXPECT_EQ(check(j, skipEach), 0);
    EXPECT_EQ(skipEach.shown.size(), 3u) << "each question is asked in turn";

    Scripted skipAll({kCheckAnswerSkipAll});
    EXPECT_EQ(check(j, skipAll), 0);
    EXPECT_EQ(skipAll.shown.size(), 1u);

    j["IncomeKinds"] = 5;
    j["Businesses"] = json::parse(R"([{"ActivityKind":"2","BusinessIncome":"900000","TotalExpenses":"500000"}])");
    Scripted skipThenStop({kCheckAnswerSkipAll});
    const int32_t result = check(j, skipThenStop);
    ASSERT_EQ(skipThenStop.shown.size(), 2u);
    EXPECT_TRUE(skipThenStop.shown[0].question);
    EXPECT_FALSE(skipThenStop.shown[1].question);
    EXPECT_EQ(CheckResultPage(result), kPageBusiness);
    EXPECT_EQ(CheckResultCode(result), 1);
}


namespace {

// The findings about the paper blank among all the check finds.
std::string repeated(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::vector<CheckFinding> blankFindings(const json& j) {
    std::vector<CheckFinding> found;
    for (CheckFinding& f : FindAllProblems(*DeclarationFromJson(j)))
        if (f.title == "Бланк декларации")
            found.push_back(std::move(f));
    return found;
}

} // namespace

// A value the electronic file carries but the blank's cells cannot hold is
// asked about where it is entered; the user may skip it and file the return
// electronically.
TEST(DeclarationCheck, ValueTooLongForTheBlankIsAskedWhereItIsEntered) {
    const std::string longText = repeated("Ж", 200);
    const struct {
        const char* what;
        std::function<void(json&)> spoil;
        uint16_t page;
        uint16_t code;
        const char* names;
    } cases[] = {
        {"document issuer", [&](json& j) { j["Person"]["DocIssuedBy"] = longText; }, kPagePersonName,
         kPersonDocIssuedBy, "\"Кем выдан\""},
        {"second source's name",
         [&](json& j) {
             j["Sources13"].push_back(j["Sources13"][0]);
             j["Sources13"][1]["SourceName"] = longText;
         },
         kPageIncome13, 2, "Лист А"},
        {"representative's document",
         [&](json& j) {
             j["ConfirmationKind"] = 1;
             j["RepresentativeName"] = "Петров Петр Петрович";
             j["RepresentativeDocument"] = repeated("Д", 110);
         },
         kPageInitialData, 4, "Наименование документа"},
    };
    for (const auto& c : cases) {
        json j = passingReturn();
        j["Person"].update(json::parse(R"({"DocTypeCode":21,"DocSeriesNumber":"45 09 123456",
            "DocIssueDate":"04.03.2005","DocIssuedBy":"ОВД","BirthPlace":"г. Москва"})"));
        ASSERT_TRUE(blankFindings(j).empty()) << c.what;
        c.spoil(j);
        const std::vector<CheckFinding> found = blankFindings(j);
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_EQ(found[0].page, c.page) << c.what;
        EXPECT_EQ(found[0].code, c.code) << c.what;
        EXPECT_TRUE(found[0].question) << c.what;
        EXPECT_TRUE(found[0].paperOnly) << c.what;
        EXPECT_NE(found[0].message.find(c.names), std::string::npos) << found[0].message;
        EXPECT_NE(found[0].message.find("не помещается в ячейки бланка"), std::string::npos) << found[0].message;

        Scripted skip({kCheckAnswerSkip});
        EXPECT_EQ(check(j, skip), 0) << c.what;
        Scripted fix;
        const int32_t result = check(j, fix);
        EXPECT_EQ(CheckResultPage(result), c.page) << c.what;
        EXPECT_EQ(CheckResultCode(result), c.code) << c.what;
    }
}

// "Стр." has three cells: a return whose blank would need more pages is asked
// about once, with the count, and its values are not looked at one by one.
TEST(DeclarationCheck, ReturnTooLongForTheBlankIsAskedWithItsPageCount) {
    json j = passingReturn();
    const json source = j["Sources13"][0];
    for (int i = 0; i < 3100; ++i) {
        j["Sources13"].push_back(source);
        j["Sources13"].back()["SourceName"] = repeated("Ж", 200);
    }
    const std::vector<CheckFinding> found = blankFindings(j);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].question);
    EXPECT_EQ(found[0].page, kPageInitialData);
    EXPECT_NE(found[0].message.find("понадобилось бы страниц: 10"), std::string::npos) << found[0].message;
    Scripted fix;
    EXPECT_EQ(CheckResultPage(check(j, fix)), kPageInitialData) << "answered \"Исправить\", the check has failed";
    ASSERT_FALSE(fix.shown.empty());
    EXPECT_TRUE(fix.shown.back().paperOnly);
}
