// The paper form laid out from the XML text: which pages, and what each
// numbered line holds in its cells.
#include "FormFixtures.h"
#include "platform/CodePage.h"
#include "platform/XmlDom.h"
#include "form/FormLayout.h"
#include "form/FormSheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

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
        {"Лист Б", 0, "070", 0, "1000---------|5-"},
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
    EXPECT_EQ(line(doc.pages[0], "001"), "1500000------");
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

TEST(FormLayout, LongTextsFillTheirContinuationRows) {
    const std::string name(100, 'X');
    std::string text = annual(test::kSections);
    text.replace(text.find("ОВД ТВЕРСКОЙ"), std::string("ОВД ТВЕРСКОЙ").size(), name);
    const FormDocument doc = LayoutForm(text);
    size_t xs = 0;
    for (const CellRun& c : doc.pages[0].cells)
        xs += static_cast<size_t>(std::count(c.chars.begin(), c.chars.end(), "X"));
    EXPECT_EQ(xs, name.size());
}

// Sheet А holds three sources a page, however long their names.
TEST(FormLayout, ManySourcesFlowOverPagesOfSheetA) {
    std::string longest;
    for (int i = 0; i < 68; ++i)
        longest += "Ж";
    for (const std::string& name : {std::string("ИСТОЧНИК"), longest}) {
        std::string sources;
        for (int i = 0; i < 10; ++i)
            sources += "<ДоходИстРФ Ставка=\"13\" ВидДоход=\"06\" Доход=\"1.00\" ДоходОбл=\"1.00\" НалИсчисл=\"0\" "
                       "НалУдерж=\"0\"><ИстЮЛ Наим=\"" + name + "\" ИННЮЛ=\"77000000" +
                       std::to_string(10 + i) + "\" КПП=\"770001001\"/></ДоходИстРФ>";
        const FormDocument doc = LayoutForm(annual(std::string(test::kSections) + sources));
        std::vector<int> perPage;
        for (const FormPage& p : doc.pages) {
            if (p.kind != "Лист А")
                continue;
            perPage.push_back(0);
            for (const CellRun& c : p.cells)
                perPage.back() += CellText(c).rfind("77000000", 0) == 0;
        }
        EXPECT_EQ(perPage, (std::vector<int>{3, 3, 3, 1})) << name;
    }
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

namespace {

// A return element built from a sheet's own block paths, so that every
// optional block of the sheet has an element with every value set.
struct Node {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<std::unique_ptr<Node>> children;

    Node& child(const std::string& path) {
        Node* at = this;
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            const std::string step = path.substr(start, end - start);
            Node* found = nullptr;
            for (auto& c : at->children)
                if (c->name == step)
                    found = c.get();
            if (!found) {
                at->children.push_back(std::make_unique<Node>());
                at->children.back()->name = step;
                found = at->children.back().get();
            }
            at = found;
            start = end + 1;
        }
        return *at;
    }
    std::string xml() const {
        std::string out = "<" + name;
        for (const auto& [k, v] : attributes)
            out += " " + k + "=\"" + v + "\"";
        out += ">";
        for (const auto& c : children)
            out += c->xml();
        return out + "</" + name + ">";
    }
};

std::string sampleValue(Fmt fmt) {
    switch (fmt) {
    case Fmt::Money2: return "12.34";
    case Fmt::Money: return "7";
    case Fmt::Decimal: return "1.5";
    case Fmt::Date: return "01.02.2015";
    case Fmt::Code: return "01.11";
    case Fmt::Share: return "1/2";
    case Fmt::Text:
    case Fmt::Note: break;
    }
    return "1";
}

std::string filledSheet(const SheetSpec& sheet) {
    Node root;
    root.name = sheet.element;
    for (const Block& block : sheet.blocks) {
        Node& at = block.each ? root.child(block.each) : root;
        for (const Field& f : block.fields) {
            std::string path = f.path;
            path = path.substr(0, path.find('|'));
            const size_t a = path.find('@');
            if (path.empty() || path[0] == '#' || a == std::string::npos)
                continue;
            Node& owner = a == 0 ? at : at.child(path.substr(0, a));
            owner.attributes[path.substr(a + 1)] = sampleValue(f.fmt);
        }
    }
    if (sheet.rateAttribute)
        root.attributes["Ставка"] = "13";
    return root.xml();
}

// The line codes of one kind of page, in the order printed, every page of the
// kind after the other.
std::string codesOf(const FormDocument& doc, const std::string& kind) {
    std::string out;
    for (const FormPage& p : doc.pages) {
        if (p.kind != kind)
            continue;
        for (const TextItem& t : p.texts) {
            const bool code = t.bold && !t.text.empty() && t.text.size() <= 5 &&
                              t.text.find_first_not_of("0123456789.") == std::string::npos && t.text != ".";
            if (code)
                out += (out.empty() ? "" : " ") + t.text;
        }
    }
    return out;
}

// The caption printed right before a line code on a page of that kind.
std::string captionOf(const FormDocument& doc, const std::string& kind, const std::string& code) {
    for (const FormPage& p : doc.pages) {
        if (p.kind != kind)
            continue;
        for (size_t i = 1; i < p.texts.size(); ++i)
            if (p.texts[i].bold && p.texts[i].text == code)
                return p.texts[i - 1].text;
    }
    return "no line " + code;
}


} // namespace

// The blank has fixed lines: a sheet prints all of them, in its order, for a
// return that fills none of its optional blocks and for one that fills all.
TEST(FormLayout, EverySheetPrintsAllItsLinesWhateverTheReturnFills) {
    std::string filled;
    for (const SheetSpec& sheet : AnnualSheets())
        if (sheet.element)
            filled += filledSheet(sheet);
    // Without any СумНалПу, section 1 still prints its lines once.
    const FormDocument sparse = LayoutForm(annual(test::kBareSheets));
    const FormDocument full = LayoutForm(annual(filled));
    for (const auto& sheet : test::kSheetLineCodes) {
        EXPECT_EQ(codesOf(sparse, sheet.kind), sheet.codes) << sheet.kind << " of a return that fills no block";
        EXPECT_EQ(codesOf(full, sheet.kind), sheet.codes) << sheet.kind << " of a return that fills every block";
    }
    // Every value of the filled return has its cells: no page prints a
    // block of dashes where the file has the value.
    EXPECT_EQ(line(pageOf(full, "Лист Д1"), "090"), "1-------|2-------");
    EXPECT_EQ(line(pageOf(full, "Лист В"), "020"), "01|11|--");
    EXPECT_EQ(line(pageOf(full, "Лист Б"), "060"), "1----|5---");
    EXPECT_EQ(line(pageOf(sparse, "Лист Д1"), "090"), "--------|--------");
    EXPECT_EQ(line(pageOf(sparse, "Лист В"), "020"), "--|--|--");
}

// Each line's caption says what the element it prints is.
TEST(FormLayout, CaptionsNameWhatTheLineCarries) {
    const FormDocument doc = LayoutForm(annual(std::string(test::kSections) + test::kSheets));
    const struct {
        const char* kind;
        const char* code;
        const char* caption;
    } table[] = {
        {"Лист Б", "060", "Курс иностранной валюты на дату получения дохода"},
        {"Лист Б", "070", "Сумма дохода в иностранной валюте"},
        {"Лист Б", "080", "Сумма дохода в рублях"},
        {"Лист Б", "120", "Сумма налога, уплаченная в иностранном государстве, в рублях"},
        {"Лист Б", "130", "Сумма налога, исчисленная в Российской Федерации по соответствующей ставке"},
        {"Лист Б", "140", "Сумма налога, подлежащая зачету в Российской Федерации"},
        {"Лист В", "020", "Код по ОКВЭД"},
        {"Лист Д1", "090", "Доля в праве собственности"},
        {"Раздел 2", "070", "Налоговая база"},
        {"Раздел 1", "010", "Код бюджетной классификации"},
        {"Раздел 2", "040", "Сумма налоговых вычетов"},
        {"Лист А", "010", "Налоговая ставка (%)"},
        {"Лист А", "030", "ИНН источника выплаты"},
        {"Лист А", "080", "Сумма облагаемого дохода"},
        {"Лист Г", "200", "Общая сумма доходов, не подлежащая налогообложению"},
        {"Лист Г", "220", "Сумма, не подлежащая налогообложению (пп. 11.1, но не более 4000 руб.)"},
        {"Лист Ж", "010", "Доходы получены от источников (1 - в Российской Федерации, 2 - за пределами Российской "
                          "Федерации)"},
    };
    for (const auto& row : table)
        EXPECT_EQ(captionOf(doc, row.kind, row.code), row.caption) << row.kind << " " << row.code;
    // And the line under such a caption prints that element: the `nth` such
    // line of the first page of its kind holds a value no neighbour has.
    const struct {
        const char* kind;
        const char* code;
        int nth;
        const char* cells;
    } values[] = {
        {"Раздел 1", "010", 0, "18210102010011000110"},
        {"Раздел 2", "040", 0, "0------------|00"},
        {"Лист А", "010", 1, "35"},
        {"Лист А", "030", 0, "7710000001--"},
        {"Лист А", "080", 1, "1000---------|00"},
    };
    for (const auto& row : values)
        EXPECT_EQ(line(pageOf(doc, row.kind), row.code, row.nth), row.cells) << row.kind << " " << row.code;
    // The foreign-income sheet is headed as on the blank.
    std::string headingB;
    for (const TextItem& t : pageOf(doc, "Лист Б").texts)
        headingB += t.text + " ";
    EXPECT_NE(headingB.find("облагаемые налогом по ставке"), std::string::npos) << headingB;
    // The tax computed in Russia is on line 130, the credited tax on 140.
    const std::string credited = annual(std::string(test::kSections) +
                                        "<ДоходИстИно Ставка=\"13\"><РасчДохНалИно ОКСМ=\"840\" НалЗачРФОбщ=\"1500\" "
                                        "НалогЗачРФОбщ=\"900\"/></ДоходИстИно>");
    const FormDocument b = LayoutForm(credited);
    EXPECT_EQ(line(pageOf(b, "Лист Б"), "130"), "1500---------");
    EXPECT_EQ(line(pageOf(b, "Лист Б"), "140"), "900----------");
    // Лист Г: the total of the partly exempt kinds is line 200, before the
    // advertising prizes of 210 and 220, which it does not include; its
    // amounts have twelve cells before the point.
    const std::string exempt = annual(std::string(test::kSections) +
                                      "<ДоходОсвПрев ДохНеНалОбщ=\"2500.00\"><ПодарНП ДоходВсИст=\"2500.00\" "
                                      "ДоходНеНал=\"2500.00\"/><ПризРекл ДоходВсИст=\"7000.00\" "
                                      "ДоходНеНал=\"4000.00\"/></ДоходОсвПрев>");
    const FormDocument withPrizes = LayoutForm(exempt);
    const FormPage& g = pageOf(withPrizes, "Лист Г");
    EXPECT_EQ(line(g, "200"), "2500--------|00");
    EXPECT_EQ(line(g, "210"), "7000--------|00");
    EXPECT_EQ(line(g, "220"), "4000--------|00");
}

// A field has its cells and continuation rows; the layout never moves with
// the length of a value, and a value longer than its cells is refused.
TEST(FormLayout, FieldsKeepTheirCellsWhateverTheValue) {
    auto withIssuer = [](const std::string& issuer) {
        std::string text = annual(test::kSections);
        text.replace(text.find("ОВД ТВЕРСКОЙ"), std::string("ОВД ТВЕРСКОЙ").size(), issuer);
        return text;
    };
    // "Кем выдан": a line of 34 cells and three continuation rows.
    const FormDocument shortIssuer = LayoutForm(withIssuer("ОВД"));
    const FormDocument exact = LayoutForm(withIssuer(std::string(136, 'Z')));
    ASSERT_EQ(shortIssuer.pages.size(), exact.pages.size());
    for (size_t p = 0; p < exact.pages.size(); ++p) {
        const auto& a = shortIssuer.pages[p].cells;
        const auto& b = exact.pages[p].cells;
        ASSERT_EQ(a.size(), b.size()) << "page " << p + 1;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_DOUBLE_EQ(a[i].x, b[i].x);
            EXPECT_DOUBLE_EQ(a[i].y, b[i].y);
            EXPECT_EQ(a[i].chars.size(), b[i].chars.size());
        }
    }
    size_t zs = 0, rowsFull = 0;
    for (const CellRun& c : exact.pages[0].cells) {
        const auto n = static_cast<size_t>(std::count(c.chars.begin(), c.chars.end(), "Z"));
        zs += n;
        rowsFull += n == c.chars.size();
    }
    EXPECT_EQ(zs, 136u);
    EXPECT_EQ(rowsFull, 4u);

    const struct {
        const char* from;
        std::string to;
        const char* message;
    } tooLong[] = {
        {"ОВД ТВЕРСКОЙ", std::string(137, 'Z'), "\"Кем выдан\""},
        {"ПредДоход=\"1500000\"", "ПредДоход=\"12345678901234\"", "строка 001"},
        {"ДоходИноВал=\"1000.5\"", "ДоходИноВал=\"1000.555\"", "Лист Б, строка 070"},
        {"ОКВЭД=\"62.01\"", "ОКВЭД=\"62.01.1.1\"", "Лист В, строка 020"},
        {"ДатаДох=\"15.06.2015\"", "ДатаДох=\"2015-06-15\"", "Лист Б, строка 050"},
    };
    for (const auto& row : tooLong) {
        std::string text = std::string_view(row.message) == "строка 001"
                               ? std::string(test::kEstimated)
                               : annual(std::string(test::kSections) + test::kSheets);
        const size_t at = text.find(row.from);
        ASSERT_NE(at, std::string::npos) << row.from;
        text.replace(at, std::string(row.from).size(), row.to);
        try {
            LayoutForm(text);
            ADD_FAILURE() << row.to << " was printed";
        } catch (const FormError& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("не помещается"), std::string::npos) << e.what();
        }
    }
}

namespace {

// A return with `n` sections of tax base: a page each.
std::string withBases(int n) {
    std::string bases;
    for (int i = 0; i < n; ++i)
        bases += "<НалБаза Ставка=\"13\"/>";
    return annual(bases);
}

} // namespace

// "Стр." has three cells: 999 pages print, one more is refused before any
// page is laid out, with the number of pages the form would need.
TEST(FormLayout, FormOfMoreThan999PagesIsRefusedWithItsPageCount) {
    const int base = FormLayout(withBases(0)).pageCount();
    const int perBase = FormLayout(withBases(1)).pageCount() - base;
    ASSERT_EQ(perBase, 1);
    const int fitting = kMaxFormPages - base;

    const FormLayout largest(withBases(fitting));
    EXPECT_EQ(largest.pageCount(), kMaxFormPages);
    int seen = 0;
    std::string lastNumber, title;
    largest.forEachPage([&](const FormPage& page) {
        ++seen;
        EXPECT_EQ(page.number, seen);
        lastNumber = CellText(page.cells.at(1));
        if (seen == 1)
            title = allCells(page);
    });
    EXPECT_EQ(seen, kMaxFormPages);
    EXPECT_EQ(lastNumber, "999");
    EXPECT_NE(title.find("999\n"), std::string::npos) << "the title page counts the pages";

    for (const int pages : {kMaxFormPages + 1, 100000}) {
        try {
            FormLayout layout(withBases(pages - base));
            ADD_FAILURE() << pages << " pages were laid out";
        } catch (const FormError& e) {
            EXPECT_NE(std::string(e.what()).find("страниц: " + std::to_string(pages) + ","), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("999"), std::string::npos) << e.what();
        }
    }
}

// A return larger than the XML reader's limit for dictionaries still prints.
TEST(FormLayout, LongReturnIsNotRefusedForItsSize) {
    std::string sources;
    const std::string padding(2200, ' ');
    for (int i = 0; i < 2000; ++i)
        sources += "<ДоходИстРФ Ставка=\"13\" ВидДоход=\"06\" Доход=\"1.00\"" + padding + "/>";
    const std::string text = annual(sources);
    ASSERT_GT(text.size(), kMaxXmlBytes);
    const FormLayout layout(text);
    EXPECT_GT(layout.pageCount(), 600);
    EXPECT_LE(layout.pageCount(), kMaxFormPages);
}
