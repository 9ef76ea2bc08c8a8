// The paper form laid out from the XML text: which pages, and what each
// numbered line holds in its cells.
#include "FormFixtures.h"
#include "platform/CodePage.h"
#include "platform/form/FormLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace velmar;
using namespace velmar::form;

namespace {

std::string annual(const std::string& body) { return std::string(test::kAnnualHead) + body + test::kAnnualTail; }

std::vector<std::string> kinds(const FormDocument& doc) {
    std::vector<std::string> out;
    for (const FormPage& p : doc.pages)
        out.push_back(p.kind);
    return out;
}

// The cells of the line with that code (the `nth` such line on the page), as
// a reader sees them: runs left to right, joined with "|".
std::string line(const FormPage& page, const std::string& code, int nth = 0) {
    for (const TextItem& t : page.texts) {
        if (t.text != code || !t.bold || nth-- > 0)
            continue;
        // Up to the next line code on the same row, where fields share a row.
        double end = kPageWidth;
        for (const TextItem& other : page.texts)
            if (other.bold && other.x > t.x && std::abs(other.y - t.y) < 0.01)
                end = std::min(end, other.x);
        std::vector<const CellRun*> runs;
        for (const CellRun& c : page.cells)
            if (c.x > t.x && c.x < end && c.y <= t.y && t.y < c.y + c.cellHeight)
                runs.push_back(&c);
        std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a->x < b->x; });
        std::string out;
        for (const CellRun* r : runs)
            out += (out.empty() ? "" : "|") + CellText(*r);
        return out;
    }
    return "no line " + code;
}

// Every character in the cells of a page, run after run.
std::string allCells(const FormPage& page) {
    std::string out;
    for (const CellRun& c : page.cells)
        out += CellText(c) + "\n";
    return out;
}

const FormPage& pageOf(const FormDocument& doc, const std::string& kind, int nth = 0) {
    for (const FormPage& p : doc.pages)
        if (p.kind == kind && nth-- == 0)
            return p;
    throw std::runtime_error("no page " + kind);
}

} // namespace

TEST(FormLayout, AnnualReturnHasTheTitleSectionsAndEachSheetInTheFile) {
    const FormDocument doc = LayoutForm(annual(std::string(test::kSections) + test::kSheets));
    const std::vector<std::string> expected = {"Титульный лист", "Титульный лист", "Раздел 1", "Раздел 2", "Раздел 2",
                                               "Лист А",         "Лист Б",         "Лист В",   "Лист Г",   "Лист Д1",
                                               "Лист Д2",        "Лист Е1",        "Лист Е2",  "Лист Ж",   "Лист З",
                                               "Лист И"};
    // A sheet may run over to a second page; the kinds in order, once each.
    std::vector<std::string> seen = kinds(doc);
    seen.erase(std::unique(seen.begin() + 2, seen.end()), seen.end());
    std::vector<std::string> want = expected;
    want.erase(std::unique(want.begin() + 2, want.end()), want.end());
    EXPECT_EQ(seen, want);
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        const FormPage& p = doc.pages[i];
        EXPECT_EQ(p.number, static_cast<int>(i) + 1);
        // Header: ИНН and the page number in their cells.
        EXPECT_EQ(CellText(p.cells.at(0)), "771234567890") << p.kind;
        const std::string number = std::to_string(i + 1);
        EXPECT_EQ(CellText(p.cells.at(1)), std::string(3 - std::min<size_t>(3, number.size()), '0') + number)
            << p.kind;
        for (const CellRun& c : p.cells)
            EXPECT_LE(c.x + c.cellWidth * static_cast<double>(c.chars.size()), kPageWidth - 9.99) << p.kind;
        for (const TextItem& t : p.texts)
            EXPECT_LE(t.y + t.h, kPageHeight - 5.0) << p.kind << ": " << t.text;
    }
}

TEST(FormLayout, NumberedLinesHoldTheirAmounts) {
    const FormDocument doc = LayoutForm(annual(std::string(test::kSections) + test::kSheets));
    const struct {
        const char* kind;
        int page;
        const char* code;
        int nth;
        const char* cells;
    } table[] = {
        {"Раздел 1", 0, "010", 0, "18210102010011000110"},
        {"Раздел 1", 0, "020", 0, "45382000---"},
        {"Раздел 1", 0, "040", 0, "3000---------"},
        {"Раздел 1", 0, "030", 0, "0------------"},
        {"Раздел 1", 0, "030", 1, "1235---------"},
        {"Раздел 2", 0, "010", 0, "600000-------|00"},
        {"Раздел 2", 0, "020", 0, "4000---------|50"},
        {"Раздел 2", 0, "070", 0, "999999999999-|99"},
        {"Раздел 2", 0, "180", 0, "2184---------"},
        {"Раздел 2", 1, "170", 0, "350----------"},
        {"Лист А", 0, "030", 0, "7710000001--"},
        {"Лист А", 0, "040", 0, "771001001"},
        {"Лист А", 0, "070", 0, "600000-------|00"},
        {"Лист А", 0, "030", 1, "500100732259"},
        {"Лист А", 0, "040", 1, "---------"}, // a person has no КПП
        {"Лист А", 0, "050", 1, "-----------"},
        {"Лист Б", 0, "050", 0, "15|06|2015"},
        {"Лист Б", 0, "090", 0, "--|--|----"},
        {"Лист Б", 0, "070", 0, "1000.5----------"},
        {"Лист В", 0, "050", 0, "180000-------|00"},
        {"Лист В", 0, "080", 0, "5000---------"},
        {"Лист Д1", 0, "060", 0, "20|05|2015"},
        {"Лист Е1", 0, "030", 0, "12"},
        {"Лист Ж", 0, "030", 0, "20000--------|00"},
        {"Лист З", 0, "3.8", 0, "20000--------|00"},
        {"Лист И", 0, "5.5", 0, "8000---------|00"},
    };
    for (const auto& row : table)
        EXPECT_EQ(line(pageOf(doc, row.kind, row.page), row.code, row.nth), row.cells)
            << row.kind << " " << row.code << " #" << row.nth;
    // Section 2 shows its rate beside the heading.
    EXPECT_NE(allCells(pageOf(doc, "Раздел 2", 1)).find("35\n"), std::string::npos);
}

TEST(FormLayout, TitlePagesCarryTheTaxpayerTheRecipientAndThePageCount) {
    FormOptions options;
    options.recipientName = "ИФНС России № 1 по г. Москве";
    const FormDocument doc = LayoutForm(annual(test::kSections), options);
    const std::string title = allCells(doc.pages[0]);
    for (const char* expected : {"7701\n", "760\n", "643\n", "ПЕТРОВ----", "ПЕТРОВИЧ--", "45 09 123456", "ОВД ТВЕРСКОЙ",
                                 "10\n02\n2005\n"})
        EXPECT_NE(title.find(expected), std::string::npos) << expected;
    // "Декларация составлена на 005 страницах".
    EXPECT_EQ(doc.pages.size(), 5u);
    EXPECT_NE(title.find("005\n"), std::string::npos);
    bool recipient = false;
    for (const TextItem& t : doc.pages[0].texts)
        recipient = recipient || t.text == options.recipientName;
    EXPECT_TRUE(recipient);
    const std::string person = allCells(doc.pages[1]);
    for (const char* expected : {"01\n02\n1985\n", "125009", "77\n", "ТВЕРСКАЯ--"})
        EXPECT_NE(person.find(expected), std::string::npos) << expected;
}

TEST(FormLayout, EstimatedIncomeFormIsOnePage) {
    const FormDocument doc = LayoutForm(test::kEstimated);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(CellText(doc.pages[0].cells[0]), "500100732259");
    EXPECT_EQ(line(doc.pages[0], "010"), "1500000------");
    const std::string cells = allCells(doc.pages[0]);
    for (const char* expected : {"КУЗНЕЦОВ", "46000000---", "ООО КОНСУЛЬТАНТ", "ОРЛОВ", "2\n", "001\n"})
        EXPECT_NE(cells.find(expected), std::string::npos) << expected;
}

TEST(FormLayout, ReadsTheFilesOwnWindows1251Text) {
    std::string utf8 = annual(test::kSections);
    utf8.replace(utf8.find("UTF-8"), 5, "windows-1251");
    const std::optional<std::string> cp1251 = utf8ToCp1251(utf8);
    ASSERT_TRUE(cp1251);
    const FormDocument doc = LayoutForm(*cp1251);
    EXPECT_NE(allCells(doc.pages[0]).find("ПЕТРОВ"), std::string::npos);
}

TEST(FormLayout, LongTextsTakeMoreRowsInsteadOfLosingCharacters) {
    const std::string name(100, 'X');
    std::string text = annual(test::kSections);
    text.replace(text.find("ОВД ТВЕРСКОЙ"), std::string("ОВД ТВЕРСКОЙ").size(), name);
    const FormDocument doc = LayoutForm(text);
    size_t xs = 0;
    for (const CellRun& c : doc.pages[0].cells)
        xs += static_cast<size_t>(std::count(c.chars.begin(), c.chars.end(), "X"));
    EXPECT_EQ(xs, name.size());
}

TEST(FormLayout, ManySourcesFlowOverPagesOfSheetA) {
    std::string sources;
    for (int i = 0; i < 10; ++i)
        sources += "<ДоходИстРФ Ставка=\"13\" ВидДоход=\"06\" Доход=\"1.00\" ДоходОбл=\"1.00\" НалИсчисл=\"0\" "
                   "НалУдерж=\"0\"><ИстЮЛ Наим=\"ИСТОЧНИК\" ИННЮЛ=\"77000000" +
                   std::to_string(10 + i) + "\" КПП=\"770001001\"/></ДоходИстРФ>";
    const FormDocument doc = LayoutForm(annual(std::string(test::kSections) + sources));
    int pages = 0, found = 0;
    for (const FormPage& p : doc.pages) {
        if (p.kind != "Лист А")
            continue;
        ++pages;
        for (const CellRun& c : p.cells)
            found += CellText(c).rfind("77000000", 0) == 0;
    }
    EXPECT_GT(pages, 1);
    EXPECT_EQ(found, 10);
}

TEST(FormLayout, TextThatIsNotAReturnIsRefused) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><Root/>",
        "<?xml version=\"1.0\"?><Файл><Документ КНД=\"1234567\"/></Файл>",
        "<?xml version=\"1.0\"?><Файл/>",
        "<?xml version=\"1.0\"?><Файл><Документ КНД=\"1151020\"/></Файл>", // no НДФЛ3
        "<?xml version=\"1.0\"?><Файл><Документ КНД=\"1151020\"><НДФЛ3>",   // cut short
    };
    for (const char* text : cases)
        EXPECT_THROW(LayoutForm(text), FormError) << text;
}
