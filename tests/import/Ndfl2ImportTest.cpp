// The employers' income certificates: hand-written files of format 5.04
// (tests/import/fixtures, each valid against the official schema) read, carried
// into a return and computed; damaged and foreign files refused by message.
#include "import/Ndfl2Import.h"

#include "check/DeclarationCheck.h"
#include "compute/ComputeOnCopy.h"
#include "model/RecordWalk.h"
#include "platform/FileIo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace velmar;
using ::testing::HasSubstr;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELMAR_TEST_DATA).parent_path() / "import" / "fixtures";

std::string fixture(const std::string& name) {
    return readFileBytes(kFixtures / ("NO_NDFL2_" + name + ".xml"));
}

Ndfl2File file(const std::string& name) {
    return readNdfl2(fixture(name), "NO_NDFL2_" + name + ".xml");
}

const IncomeDict& dict() {
    static const IncomeDict d = IncomeDict::loadBuiltIn();
    return d;
}

std::unique_ptr<mTDeclaration> importNew(const std::vector<std::string>& names) {
    std::vector<Ndfl2File> files;
    for (const auto& n : names)
        files.push_back(file(n));
    return planNdfl2Import(files, nullptr, dict()).finish();
}

Ndfl2ImportPlan planInto(const mTDeclaration& into, const std::vector<std::string>& names) {
    std::vector<Ndfl2File> files;
    for (const auto& n : names)
        files.push_back(file(n));
    return planNdfl2Import(files, &into, dict());
}

// The fixtures are Windows-1251; text put into them goes in the same code page.
std::string toCp1251(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += utf8[i];
            continue;
        }
        const unsigned code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        out += static_cast<char>(code == 0x401 ? 0xA8 : code == 0x451 ? 0xB8 : code - 0x410 + 0xC0);
    }
    return out;
}

Currency rub(int64_t roubles, int64_t kopecks = 0) {
    return Currency::fromKopecks(roubles * 100 + kopecks);
}

struct Row {
    uint16_t month;
    int32_t code;
    Currency amount;
    int32_t deductionCode;
    Currency deductionAmount;
};

void expectRows(const mTThirteenPercent& source, const std::vector<Row>& rows) {
    ASSERT_EQ(source.Incomes.IncomeCount(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& item = source.Incomes.IncomeItem(i);
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(item.Month, rows[i].month);
        EXPECT_EQ(item.IncomeCode, rows[i].code);
        EXPECT_EQ(item.IncomeAmount, rows[i].amount);
        EXPECT_EQ(item.DeductionCode, rows[i].deductionCode);
        EXPECT_EQ(item.DeductionAmount, rows[i].deductionAmount);
        EXPECT_FALSE(item.IncomeCodeName.empty()) << "name of code " << item.IncomeCode << " from the dictionary";
    }
}

} // namespace

TEST(Ndfl2Read, SalaryCertificateAsWritten) {
    const Ndfl2File f = file("salary");
    ASSERT_EQ(f.certificates.size(), 1u);
    const Ndfl2Certificate& c = f.certificates[0];
    EXPECT_EQ(c.number, "17");
    EXPECT_EQ(c.correction, 0);
    EXPECT_EQ(c.agent.name, "ООО \"Ромашка\"");
    EXPECT_EQ(c.agent.kpp, "770101001");
    EXPECT_EQ(c.person.fullName(), "Иванов Иван Иванович");
    EXPECT_EQ(c.person.birthDateText, "12.04.1980");
    ASSERT_EQ(c.blocks.size(), 1u);
    EXPECT_EQ(c.blocks[0].incomes.size(), 5u);
    EXPECT_EQ(c.blocks[0].totalIncome, rub(175000));
    EXPECT_EQ(c.blocks[0].taxWithheld, rub(22230));
}

// A salary with vacation pay and material aid whose 503 deduction is tied to it.
TEST(Ndfl2Import, SalaryWithVacationAndTiedDeduction) {
    const auto d = importNew({"salary"});
    EXPECT_EQ(d->ReturnKind, kReturnResident);
    EXPECT_TRUE(d->IncomeKinds & kIncomeRF);
    ASSERT_EQ(d->Sources13.Count(), 1u);
    const mTThirteenPercent& s = d->Sources13.Item(0);
    EXPECT_EQ(s.SourceName, "ООО \"Ромашка\"");
    EXPECT_EQ(s.SourceINN, "7701234567");
    EXPECT_EQ(s.SourceKPP, "770101001");
    EXPECT_EQ(s.SourceOKTMO, "45379000");
    expectRows(s, {{1, 2000, rub(50000), 0, {}},
                   {2, 2000, rub(50000), 0, {}},
                   {3, 2000, rub(50000), 0, {}},
                   {3, 2012, rub(20000), 0, {}},
                   {3, 2760, rub(5000), 503, rub(4000)}});
    EXPECT_EQ(s.TotalIncome, rub(175000));
    EXPECT_EQ(s.TaxableIncome, rub(171000));
    EXPECT_EQ(s.TaxComputed, rub(22230));
    EXPECT_EQ(s.TaxWithheld, rub(22230));
    EXPECT_EQ(s.StandardBySource, 0);

    const mTPersonInformation& p = *d->Person;
    EXPECT_EQ(p.Surname + "|" + p.FirstName + "|" + p.Patronymic, "Иванов|Иван|Иванович");
    EXPECT_EQ(p.INN, "771234567859");
    EXPECT_EQ(formatDate(p.BirthDate), "12.04.1980");
    EXPECT_EQ(p.DocTypeCode, 21);
    EXPECT_EQ(p.DocSeriesNumber, "45 08 123456");
    EXPECT_EQ(p.CitizenshipKind, "1");
    EXPECT_EQ(p.CountryCode, "643");
    EXPECT_EQ(p.PostIndex, "117342");
    EXPECT_EQ(p.RegionCode, 77);
    EXPECT_FALSE(p.RegionName.empty());
    EXPECT_EQ(p.City + "|" + p.Street + "|" + p.House + "|" + p.Flat, "Москва|Бутлерова|17|5");

    const ComputedCopy computed = ComputeOnCopy(*d);
    ASSERT_FALSE(computed.refused()) << computed.refusal;
    EXPECT_EQ(computed.svod.List1.TotalIncome, rub(175000));
    EXPECT_EQ(computed.svod.List1.TaxBase, rub(171000));
    EXPECT_EQ(computed.svod.List1.TaxComputed, rub(22230));
    EXPECT_EQ(computed.svod.List1.TaxWithheld, rub(22230));
    EXPECT_EQ(computed.svod.List1.ToPay, Currency());
    EXPECT_EQ(computed.svod.List1.ToRefund, Currency());
}

// Codes 114 and 115 for nine months: two children, both parents.
TEST(Ndfl2Import, ChildDeductionSetsTheStandardPage) {
    const auto d = importNew({"child"});
    ASSERT_EQ(d->Sources13.Count(), 1u);
    const mTThirteenPercent& s = d->Sources13.Item(0);
    EXPECT_EQ(s.TotalIncome, rub(360000));
    EXPECT_EQ(s.TaxableIncome, rub(334800));
    EXPECT_EQ(s.StandardBySource, 1);
    const mTStandartDeduct& st = *d->Standard;
    EXPECT_EQ(st.Granted, 1);
    EXPECT_EQ(st.PersonalCode, 103);
    EXPECT_EQ(st.ParentStatus, 101);
    EXPECT_EQ(st.ChildrenConst, 1);
    EXPECT_EQ(st.Children, 2);
    EXPECT_EQ(st.Third, 0);
    EXPECT_EQ(st.Disabled, 0);

    const ComputedCopy computed = ComputeOnCopy(*d);
    ASSERT_FALSE(computed.refused()) << computed.refusal;
    EXPECT_EQ(computed.svod.PrilE1.MonthsUnderLimit, 9);
    EXPECT_EQ(computed.svod.PrilE1.Child, rub(25200));
    EXPECT_EQ(computed.svod.List1.TaxBase, rub(334800));
    EXPECT_EQ(computed.svod.List1.TaxComputed, rub(43524));
    EXPECT_EQ(computed.svod.List1.ToPay, Currency());
    EXPECT_EQ(computed.svod.List1.ToRefund, Currency());
}

// Own deductions and the third, disabled and single-parent codes: the counts
// come back from the amounts over the months of the first child.
TEST(Ndfl2Import, ChildCountsFromAmounts) {
    struct Case {
        std::string deductions;
        int32_t personal, status, children, third, disabled;
    } cases[] = {
        {"<ПредВычССИ КодВычет=\"105\" СумВычет=\"36000.00\"/>", 105, 101, 0, 0, 0},
        {"<ПредВычССИ КодВычет=\"104\" СумВычет=\"6000.00\"/>", 104, 101, 0, 0, 0},
        {"<ПредВычССИ КодВычет=\"114\" СумВычет=\"7000.00\"/><ПредВычССИ КодВычет=\"115\" СумВычет=\"7000.00\"/>"
         "<ПредВычССИ КодВычет=\"116\" СумВычет=\"30000.00\"/>", 103, 101, 2, 2, 0},
        {"<ПредВычССИ КодВычет=\"118\" СумВычет=\"14000.00\"/><ПредВычССИ КодВычет=\"121\" СумВычет=\"30000.00\"/>",
         103, 102, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deductions);
        std::string text = fixture("child");
        const std::string from = "<ПредВычССИ КодВычет=\"114\" СумВычет=\"12600.00\"/>\r\n"
                                 "        <ПредВычССИ КодВычет=\"115\" СумВычет=\"12600.00\"/>";
        const size_t at = text.find(toCp1251(from));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, toCp1251(from).size(), toCp1251(c.deductions));
        const auto plan = planNdfl2Import({readNdfl2(text, "child.xml")}, nullptr, dict());
        const auto d = plan.finish();
        const mTStandartDeduct& st = *d->Standard;
        EXPECT_EQ(st.Granted, 1);
        EXPECT_EQ(st.PersonalCode, c.personal);
        EXPECT_EQ(st.ParentStatus, c.status);
        EXPECT_EQ(st.Children, c.children);
        EXPECT_EQ(st.Third, c.third);
        EXPECT_EQ(st.Disabled, c.disabled);
    }
}

// Blocks of the other rates of a resident go to their pages; dividends in a
// 13% block go to the dividends page, their tax left for the user.
TEST(Ndfl2Import, OtherRatesGoToTheirPages) {
    auto block = [](const std::string& rate, const std::string& rows, const std::string& totals) {
        return "<СведДох Ставка=\"" + rate + "\"><ДохВыч>" + rows + "</ДохВыч><СумИтНалПер " + totals
               + " АвансПлатФикс=\"0\" НалПеречисл=\"0\" НалУдержЛиш=\"0\" НалНеУдерж=\"0\"/></СведДох>";
    };
    auto row = [](const char* month, const char* code, const char* amount) {
        return std::string("<СвСумДох Месяц=\"") + month + "\" КодДоход=\"" + code + "\" СумДоход=\"" + amount
               + "\"/>";
    };
    struct Case {
        const char* what;
        std::string blocks;
        size_t sources13, sources35, sources9, dividends, notes;
    } cases[] = {
        {"35%", block("35", row("01", "2610", "1000.00") + row("02", "2610", "500.00"),
                      "СумДохОбщ=\"1500.00\" НалБаза=\"1500.00\" НалИсчисл=\"525\" НалУдерж=\"525\""),
         0, 2, 0, 0, 0},
        {"9%", block("9", row("01", "1110", "10000.00"),
                     "СумДохОбщ=\"10000.00\" НалБаза=\"10000.00\" НалИсчисл=\"900\" НалУдерж=\"900\""),
         0, 0, 1, 0, 0},
        {"dividends alone", block("13", row("03", "1010", "20000.00"),
                                  "СумДохОбщ=\"20000.00\" НалБаза=\"20000.00\" НалИсчисл=\"1800\" НалУдерж=\"1800\""),
         0, 0, 0, 1, 0},
        {"dividends beside wages",
         block("13", row("01", "2000", "30000.00") + row("03", "1010", "20000.00"),
               "СумДохОбщ=\"50000.00\" НалБаза=\"50000.00\" НалИсчисл=\"5800\" НалУдерж=\"5800\""),
         1, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = fixture("salary");
        const size_t from = text.find(toCp1251("<СведДох"));
        const std::string end = toCp1251("</СведДох>");
        const size_t to = text.find(end) + end.size();
        ASSERT_NE(from, std::string::npos);
        text.replace(from, to - from, toCp1251(c.blocks));
        const auto plan = planNdfl2Import({readNdfl2(text, "rates.xml")}, nullptr, dict());
        const auto d = plan.finish();
        EXPECT_EQ(d->Sources13.Count(), c.sources13);
        EXPECT_EQ(d->Sources35.Count(), c.sources35);
        EXPECT_EQ(d->Sources9.Count(), c.sources9);
        EXPECT_EQ(d->DividendSources.Count(), c.dividends);
        EXPECT_EQ(plan.certificates[0].notes.size(), c.notes);
        if (c.sources35) {
            EXPECT_EQ(d->Sources35.Item(0).IncomeCode, 2610);
            EXPECT_EQ(d->Sources35.Item(0).TotalIncome + d->Sources35.Item(1).TotalIncome, rub(1500));
            EXPECT_EQ(d->Sources35.Item(0).TaxWithheld + d->Sources35.Item(1).TaxWithheld, rub(525));
        }
        if (c.sources9) {
            EXPECT_EQ(d->Sources9.Item(0).IncomeCode, 1011);
            EXPECT_EQ(d->Sources9.Item(0).TotalIncome, rub(10000));
            EXPECT_EQ(d->Sources9.Item(0).TaxComputed, rub(900));
            EXPECT_EQ(d->Sources9.Item(0).TaxWithheld, rub(900));
        }
        if (c.dividends) {
            EXPECT_EQ(d->DividendSources.Item(0).IncomeCode, 1010);
            EXPECT_EQ(d->DividendSources.Item(0).TotalIncome, rub(20000));
            // Alone, the certificate's tax is the dividends' tax; beside wages it stays with the wages.
            EXPECT_EQ(d->DividendSources.Item(0).TaxWithheld, c.sources13 ? Currency() : rub(1800));
        }
        if (c.sources13) {
            expectRows(d->Sources13.Item(0), {{1, 2000, rub(30000), 0, {}}});
            EXPECT_EQ(d->Sources13.Item(0).TaxWithheld, rub(5800));
        }
        const ComputedCopy computed = ComputeOnCopy(*d);
        EXPECT_FALSE(computed.refused()) << computed.refusal;
    }
}

TEST(Ndfl2Import, AgentWhoIsAPersonHasNoKpp) {
    const auto d = importNew({"agent_person"});
    ASSERT_EQ(d->Sources13.Count(), 1u);
    const mTThirteenPercent& s = d->Sources13.Item(0);
    EXPECT_EQ(s.SourceName, "Кузнецов Петр Сергеевич");
    EXPECT_EQ(s.SourceINN, "500100732259");
    EXPECT_EQ(s.SourceKPP, "");
    EXPECT_EQ(s.SourceOKTMO, "46620000");
    expectRows(s, {{6, 2010, rub(20000), 0, {}}});
    EXPECT_EQ(s.TaxWithheld, rub(2600));
}

TEST(Ndfl2Import, NonResidentAtThirtyPercentMakesANonResidentReturn) {
    const auto d = importNew({"nonresident30"});
    EXPECT_EQ(d->ReturnKind, kReturnNonResident);
    ASSERT_EQ(d->Sources13.Count(), 1u);
    EXPECT_EQ(d->Sources13NR.Count(), 0u);
    const mTThirteenPercent& s = d->Sources13.Item(0);
    expectRows(s, {{1, 2000, rub(40000), 0, {}}, {2, 2000, rub(40000), 0, {}}});
    EXPECT_EQ(s.TaxComputed, rub(24000));
    EXPECT_EQ(s.TaxWithheld, rub(24000));
    EXPECT_EQ(d->Person->INN, "");
    EXPECT_EQ(d->Person->CountryCode, "860");
    EXPECT_EQ(d->Person->ForeignAddress, "Ташкент, ул. Навои, 5");
    EXPECT_EQ(d->Person->DocTypeCode, 10);

    const ComputedCopy computed = ComputeOnCopy(*d);
    ASSERT_FALSE(computed.refused()) << computed.refusal;
    EXPECT_EQ(computed.svod.List2.TotalIncome, rub(80000));
    EXPECT_EQ(computed.svod.List2.TaxComputed, rub(24000));
    EXPECT_EQ(computed.svod.List2.TaxWithheld, rub(24000));
    EXPECT_EQ(computed.svod.List2.ToPay, Currency());
}

// A correction replaces the agent's source whatever order the files come in;
// the annulling certificate removes it; the same certificate twice changes nothing.
TEST(Ndfl2Import, CorrectionAnnulmentAndRepetition) {
    const auto first = importNew({"salary"});

    for (const auto& order : {std::vector<std::string>{"salary_corr01"},
                              std::vector<std::string>{"salary_corr01", "salary"}}) {
        const auto plan = planInto(*first, order);
        const auto d = plan.finish();
        ASSERT_EQ(d->Sources13.Count(), 1u);
        EXPECT_EQ(d->Sources13.Item(0).TotalIncome, rub(185000));
        EXPECT_EQ(d->Sources13.Item(0).TaxWithheld, rub(23530));
        EXPECT_EQ(plan.certificates.back().action, Ndfl2Action::kReplace);
    }

    const auto again = planInto(*first, {"salary"});
    EXPECT_TRUE(again.changesNothing());
    EXPECT_EQ(again.certificates[0].action, Ndfl2Action::kUnchanged);
    EXPECT_TRUE(EqualRecords(*again.finish(), *first));

    const auto annul = planInto(*first, {"salary_annul99"});
    EXPECT_TRUE(annul.annulsIncome());
    EXPECT_EQ(annul.certificates[0].action, Ndfl2Action::kAnnul);
    EXPECT_EQ(annul.finish()->Sources13.Count(), 0u);
    EXPECT_EQ(planInto(*annul.finish(), {"salary_annul99"}).certificates[0].action, Ndfl2Action::kAnnulNothing);
}

// The same child deduction imported twice is not counted twice, and another
// employer's certificate adds a source beside the first.
TEST(Ndfl2Import, ThreeEmployersThenTheCheckAsksOnlyForTheRest) {
    const auto d = importNew({"salary", "child", "agent_person"});
    EXPECT_EQ(d->Sources13.Count(), 3u);
    const auto again = planInto(*d, {"child"});
    EXPECT_TRUE(again.changesNothing());
    EXPECT_TRUE(EqualRecords(*again.finish(), *d)) << "the middle source stays where it was";

    // Left is only what no certificate holds: the tax office, the document's
    // issue, the OKTMO of the home; nothing on the income or deduction pages.
    const auto problems = FindAllProblems(*d);
    std::vector<std::string> asked;
    for (const CheckFinding& f : problems) {
        asked.push_back(f.message);
        EXPECT_THAT(f.page, ::testing::AnyOf(kPageInitialData, kPagePersonName, kPagePersonAddress)) << f.message;
    }
    EXPECT_THAT(asked, ::testing::IsSupersetOf({"Не введен номер инспекции",
                                                "Не указано, кем выдан документ, удостоверяющий личность",
                                                "Не введен код ОКТМО(8 или 11 симв.) по месту жительства"}));
}

TEST(Ndfl2Import, OnlyTheTaxpayersCertificatesComeIntoAReturn) {
    const auto d = importNew({"salary"});
    const auto plan = planInto(*d, {"two_people"});
    ASSERT_EQ(plan.certificates.size(), 1u);
    EXPECT_EQ(plan.certificates[0].agent.inn, "7702345678");
    EXPECT_EQ(plan.otherPeople, std::vector<std::string>{"NO_NDFL2_two_people.xml: Петрова Мария Андреевна"});
    EXPECT_EQ(plan.finish()->Sources13.Count(), 2u);

    try {
        importNew({"two_people"});
        FAIL() << "a new return of two people";
    } catch (const Ndfl2Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Иванов Иван Иванович"));
        EXPECT_THAT(e.what(), HasSubstr("Петрова Мария Андреевна"));
    }

    mTDeclaration someoneElse;
    someoneElse.Person->Surname = "Смирнов";
    someoneElse.Person->INN = "500100732259";
    try {
        planInto(someoneElse, {"salary"});
        FAIL() << "certificates of another person";
    } catch (const Ndfl2Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("нет справок налогоплательщика"));
    }
}

// Fields already filled keep their value; a different one is offered as a choice.
TEST(Ndfl2Import, PersonFillsOnlyEmptyFieldsAndOffersChoices) {
    mTDeclaration mine;
    mine.Person->Surname = "Иванов";
    mine.Person->FirstName = "Иван";
    mine.Person->Patronymic = "Иванович";
    mine.Person->INN = "771234567859";
    mine.Person->DocTypeCode = 21;
    mine.Person->DocSeriesNumber = "45 99 000001";
    auto plan = planInto(mine, {"salary"});
    ASSERT_EQ(plan.personChoices.size(), 1u);
    EXPECT_EQ(plan.personChoices[0].inReturn, "21 45 99 000001");
    EXPECT_EQ(plan.personChoices[0].inCertificate, "21 45 08 123456");
    EXPECT_EQ(plan.finish()->Person->DocSeriesNumber, "45 99 000001");
    EXPECT_EQ(plan.finish()->Person->PostIndex, "117342"); // empty before: filled
    plan.personChoices[0].takeCertificate = true;
    EXPECT_EQ(plan.finish()->Person->DocSeriesNumber, "45 08 123456");
}

// Rates the return kind has no page for are refused, naming the certificate.
TEST(Ndfl2Import, RateWithoutAPageIsRefused) {
    const auto nonResident = importNew({"nonresident30"});
    mTDeclaration resident;
    resident.Person->Surname = "Каримов";
    resident.Person->FirstName = "Алишер";
    try {
        planInto(resident, {"nonresident30"});
        FAIL();
    } catch (const Ndfl2Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("NO_NDFL2_nonresident30.xml"));
        EXPECT_THAT(e.what(), HasSubstr("справка № 44"));
        EXPECT_THAT(e.what(), HasSubstr("30%"));
    }
}

// The rate-13 sheet after each kind of import, against the certificates' own totals.
TEST(Ndfl2Import, ComputationAfterImport) {
    struct Case {
        const char* what;
        std::vector<std::string> first, then;
        Currency income, base, tax, withheld;
    } cases[] = {
        {"salary", {"salary"}, {}, rub(175000), rub(171000), rub(22230), rub(22230)},
        {"correction", {"salary"}, {"salary_corr01"}, rub(185000), rub(181000), rub(23530), rub(23530)},
        {"annulment", {"salary", "agent_person"}, {"salary_annul99"}, rub(20000), rub(20000), rub(2600), rub(2600)},
        {"agent who is a person", {"agent_person"}, {}, rub(20000), rub(20000), rub(2600), rub(2600)},
        {"the taxpayer's one of two people", {"salary"}, {"two_people"}, rub(185000), rub(181000), rub(23530),
         rub(23530)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = importNew(c.first);
        if (!c.then.empty())
            d = planInto(*d, c.then).finish();
        const ComputedCopy computed = ComputeOnCopy(*d);
        ASSERT_FALSE(computed.refused()) << computed.refusal;
        EXPECT_EQ(computed.svod.List1.TotalIncome, c.income);
        EXPECT_EQ(computed.svod.List1.TaxBase, c.base);
        EXPECT_EQ(computed.svod.List1.TaxComputed, c.tax);
        EXPECT_EQ(computed.svod.List1.TaxWithheld, c.withheld);
    }
}

// import -> save -> load -> save gives the same bytes and the same records.
TEST(Ndfl2Import, SaveLoadRoundTripKeepsEveryByte) {
    const auto d = importNew({"salary", "child", "agent_person"});
    const auto folder = std::filesystem::temp_directory_path() / ("ndfl2-roundtrip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string a = (folder / "a.vx5").string(), b = (folder / "b.vx5").string();
    d->SaveToFile(a);
    mTDeclaration loaded;
    loaded.LoadFromFile(a);
    EXPECT_TRUE(EqualRecords(loaded, *d));
    loaded.SaveToFile(b);
    EXPECT_EQ(readFileBytes(a), readFileBytes(b));
    std::filesystem::remove_all(folder);
}

// ---- Refused files --------------------------------------------------------

namespace {

struct BadCase {
    const char* what;
    std::string from; // replaced in the salary fixture (UTF-8 here, Windows-1251 there)
    std::string to;
    const char* message;
};

} // namespace

TEST(Ndfl2Read, DamagedAndForeignFilesAreRefusedByName) {
    const BadCase cases[] = {
        {"not XML", "<?xml", "PK\x03\x04<?xml", "не является XML"},
        {"cut short", "</Файл>", "", "не является XML"},
        {"a DTD", "<Файл ", "<!DOCTYPE Файл [<!ENTITY x \"y\">]><Файл ", "DTD"},
        {"another version", "ВерсФорм=\"5.04\"", "ВерсФорм=\"5.03\"", "версия формата 5.03"},
        {"another year", "ОтчетГод=\"2015\" Признак=\"1\"", "ОтчетГод=\"2014\" Признак=\"1\"", "справка за 2014 год"},
        {"another form", "КНД=\"1151078\"", "КНД=\"1151020\"", "код формы по КНД 1151020"},
        {"month 13", "Месяц=\"02\"", "Месяц=\"13\"", "недопустимое значение СведДох/ДохВыч/СвСумДох/@Месяц"},
        {"three decimals", "СумДоход=\"20000.00\"", "СумДоход=\"20000.005\"", "больше 2 знаков после точки"},
        {"kopecks of tax", "НалУдерж=\"22230\"", "НалУдерж=\"22230.50\"", "в целых рублях"},
        {"short ИНН", "ИННЮЛ=\"7701234567\" КПП=\"770101001\"/></СвНА>", "ИННЮЛ=\"770123456\" КПП=\"770101001\"/></СвНА>",
         "неверный ИНН"},
        {"bad КПП", "КПП=\"770101001\"/></СвНА>", "КПП=\"77010100\"/></СвНА>", "неверный КПП"},
        {"bad ОКТМО", "<СвНА ОКТМО=\"45379000\"", "<СвНА ОКТМО=\"4537900\"", "ОКТМО"},
        {"impossible date", "ДатаРожд=\"12.04.1980\"", "ДатаРожд=\"31.02.1980\"", "не является датой"},
        {"no recipient name", "<ФИО Фамилия=\"Иванов\" Имя=\"Иван\" Отчество=\"Иванович\"/>", "",
         "нет элемента ПолучДох/ФИО"},
        {"rate 20", "Ставка=\"13\"", "Ставка=\"20\"", "ставка 20%"},
        {"rows not adding up", "СумДохОбщ=\"175000.00\"", "СумДохОбщ=\"175000.01\"", "не равна общей сумме дохода"},
        {"overlong surname", "Фамилия=\"Иванов\"", "Фамилия=\"" + std::string(61, 'x') + "\"", "от 1 до 60 символов"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = fixture("salary");
        const std::string from = toCp1251(c.from);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), toCp1251(c.to));
        try {
            readNdfl2(text, "NO_NDFL2_bad.xml");
            FAIL() << "accepted";
        } catch (const Ndfl2Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Файл \"NO_NDFL2_bad.xml\""));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(Ndfl2Read, MissingFileAndOtherDocumentsAreNamed) {
    try {
        readNdfl2("<?xml version=\"1.0\"?><Декларация/>", "NO_NDFL3_x.xml");
        FAIL();
    } catch (const Ndfl2Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Файл \"NO_NDFL3_x.xml\": это не файл справок 2-НДФЛ"));
    }
    try {
        readNdfl2File(kFixtures / "NO_NDFL2_absent.xml");
        FAIL();
    } catch (const Ndfl2Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("NO_NDFL2_absent.xml"));
    }
}
