// The main window's decisions that need no window.
#include "app/MainRules.h"
#include "check/DeclarationCheck.h"
#include "model/DeclClasses.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

std::string s(const QString& text) { return text.toStdString(); }

TEST(MainRules, TitleNamesTheFileWithoutItsFolder) {
    EXPECT_EQ(s(WindowTitle(QString())), "Без имени - Velmar 2015");
    EXPECT_EQ(s(WindowTitle(QStringLiteral("/home/user/Декларации/r.vx5"))), "r.vx5 - Velmar 2015");
    EXPECT_EQ(s(WindowTitle(QStringLiteral("r.vx4"))), "r.vx4 - Velmar 2015");
    // Unsaved changes are marked after the name.
    EXPECT_EQ(s(WindowTitle(QString(), false)), "Без имени* - Velmar 2015");
    EXPECT_EQ(s(WindowTitle(QStringLiteral("/tmp/r.vx5"), false)), "r.vx5* - Velmar 2015");
}

// The first start fits the screen with its task bar and the window's frame.
TEST(MainRules, StartWindowSizeFitsTheScreen) {
    const QSize minimum(750, 550);
    const struct {
        QSize available;
        QSize expected;
    } table[] = {
        {{1366, 728}, {1100, 680}},  // 1366 x 768 with a 40-pixel task bar
        {{1920, 1040}, {1100, 680}}, // larger screens get the design size
        {{1024, 728}, {1008, 680}},  // narrower: what the screen leaves
        {{1280, 680}, {1100, 640}},
        {{700, 500}, {750, 550}},    // never below the minimum
    };
    for (const auto& row : table) {
        const QSize size = StartWindowSize(row.available, minimum);
        EXPECT_EQ(size, row.expected) << row.available.width() << "x" << row.available.height();
    }
}

TEST(MainRules, RecentFilesNewestFirstWithoutRepeats) {
    const QString a = QStringLiteral("/home/u/a.vx5"), b = QStringLiteral("/home/u/b.vx5"),
                  c = QStringLiteral("/home/u/c.vx5");
    EXPECT_EQ(RememberRecentFile({}, a), QStringList{a});
    EXPECT_EQ(RememberRecentFile({a, b}, b), (QStringList{b, a}));           // moves to the front
    EXPECT_EQ(RememberRecentFile({a, b}, QStringLiteral("/home/u/../u/b.vx5")), (QStringList{b, a}));
    EXPECT_EQ(RememberRecentFile({a, QString(), b}, c), (QStringList{c, a, b})); // a blank entry goes
    QStringList many;
    for (int i = 0; i < 10; ++i)
        many << QStringLiteral("/r/%1.vx5").arg(i);
    const QStringList kept = RememberRecentFile(many, c);
    ASSERT_EQ(kept.size(), kRecentFiles);
    EXPECT_EQ(kept.front(), c);
    EXPECT_EQ(kept.back(), QStringLiteral("/r/%1.vx5").arg(kRecentFiles - 2));

    EXPECT_EQ(s(RecentFileCaption(0, QStringLiteral("/home/u/Петров 2015.vx5"))), "&1 Петров 2015.vx5");
    EXPECT_EQ(s(RecentFileCaption(2, QStringLiteral("/home/u/R&D.vx5"))), "&3 R&&D.vx5");
}

TEST(MainRules, PdfNameFromTheReturn) {
    const struct {
        const char* surname;
        const char* file;
        bool estimated;
        const char* expected;
    } table[] = {
        {"Петров", "/home/u/r.vx5", false, "Петров 3-НДФЛ 2015.pdf"},
        {"  Петров ", "", true, "Петров 4-НДФЛ 2015.pdf"},
        {"", "/home/u/Декларация за 2015.vx5", false, "Декларация за 2015.pdf"},
        {"", "", false, "Декларация 3-НДФЛ 2015.pdf"},
        {"Иванов/Петров", "", false, "Иванов_Петров 3-НДФЛ 2015.pdf"}, // no folder hides in a name
    };
    for (const auto& row : table)
        EXPECT_EQ(s(ProposedPdfName(QString::fromUtf8(row.surname), QString::fromUtf8(row.file), row.estimated)),
                  row.expected)
            << row.surname << "|" << row.file;
}

TEST(MainRules, CommandLine) {
    const struct {
        QStringList arguments;
        const char* file;
    } table[] = {
        {{}, ""},
        {{"a.vx5"}, "a.vx5"},
        {{"-P", "c:\\a.vx5"}, "c:\\a.vx5"},
        {{"-p", "a.vx5"}, "a.vx5"},
        {{"a.vx5", "-p"}, "a.vx5"},
        {{"-p"}, ""},
        {{"-P", ""}, ""},
        {{"a", "b", "c"}, ""},
        {{"-pp"}, "-pp"},
    };
    for (const auto& row : table)
        EXPECT_EQ(s(CommandLineFile(row.arguments)), row.file) << s(row.arguments.join(' '));
}

// Only a return of an earlier year changes its extension; a name the user
// typed otherwise is saved as typed, and a bare name gets ".vx5".
TEST(MainRules, FiveRuleTouchesOnlyTheExtensionsOfEarlierYears) {
    const std::pair<const char*, const char*> table[] = {
        {"x.vx4", "x.vx5"},
        {"x.vx5", "x.vx5"},
        {"x.vxl", "x.vx5"},
        {"/d/x.VX0", "/d/x.vx5"},
        {"x.vx6", "x.vx5"},
        {"r.txt", "r.txt"},
        {"r.vx", "r.vx"},
        {"r.vx45", "r.vx45"},
        {"", ""},
        {"a", "a.vx5"},
        {"/home/u/return", "/home/u/return.vx5"},
        {"/home/u.d/return", "/home/u.d/return.vx5"},
        {"/home/u/.hidden", "/home/u/.hidden.vx5"},
        {"/home/u/", "/home/u/"},
    };
    for (auto [name, expected] : table)
        EXPECT_EQ(s(FiveRuleName(QString::fromUtf8(name))), expected) << name;
}

TEST(MainRules, PageButtonStates) {
    const struct {
        uint8_t kinds, kind;
        bool russian, foreign, business, invest, deduction;
    } table[] = {
        {0, kReturnResident, false, false, false, false, false},
        {kIncomeRF, kReturnResident, true, false, false, false, true},
        {kIncomeRF, kReturnNonResident, true, false, false, false, false},
        {kIncomeCurrency | kIncomeBusiness, kReturn4NDFL, false, true, true, false, false},
        {kIncomeInvestTov, kReturnResident, false, false, false, true, true},
        {kIncomeFifth, kReturnResident, false, false, false, false, true},
    };
    for (const auto& row : table) {
        const TPageButtonStates states = PageButtonStates(row.kinds, row.kind);
        EXPECT_EQ(states.russianIncome, row.russian);
        EXPECT_EQ(states.foreignIncome, row.foreign);
        EXPECT_EQ(states.businessIncome, row.business);
        EXPECT_EQ(states.investTov, row.invest);
        EXPECT_EQ(states.deduction, row.deduction) << int(row.kinds) << "/" << int(row.kind);
    }
}

TEST(MainRules, CheckPagesLeadToPagesAndInnerPages) {
    const struct {
        uint16_t number;
        TPageId page;
        int inner;
    } table[] = {
        {kPageInitialData, TPageId::InitialData, -1},  {kPagePersonName, TPageId::PersonData, 0},
        {kPagePersonAddress, TPageId::PersonData, 1},  {kPageIncome13, TPageId::RussianIncome, 0},
        {kPageDividends, TPageId::RussianIncome, 1},   {kPageIncome35, TPageId::RussianIncome, 2},
        {kPageCurrency, TPageId::ForeignIncome, -1},   {kPageBusiness, TPageId::BusinessIncome, -1},
        {kPageDeductions1, TPageId::Deduction, 0},     {kPageDeductions2, TPageId::Deduction, 1},
        {kPageInvestTov, TPageId::InvestTov, -1},      {kPageIncome13NR, TPageId::RussianIncome, 3},
        {kPageIncome9, TPageId::RussianIncome, 4},
    };
    // The check's page numbers themselves are fixed: stored results and the
    // pages' FocusError codes depend on them.
    static_assert(kPageInitialData == 1 && kPageIncome13 == 4 && kPageInvestTov == 12 && kPageIncome9 == 14);
    for (const auto& row : table)
        EXPECT_EQ(CheckTarget(row.number), (TCheckTarget{row.page, row.inner})) << row.number;
    for (uint16_t none : {0, 11, 15, 0xFFFF})
        EXPECT_FALSE(CheckTarget(none).has_value()) << none;
}

TEST(MainRules, FileFiltersOfferEarlierYears) {
    const QStringList filters = OpenFileFilter().split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 12);
    EXPECT_EQ(s(filters.first()), "Velmar 2015 (*.vx5)");
    EXPECT_EQ(s(filters[1]), "Velmar 2014 (*.vx4)");
    EXPECT_EQ(s(filters[10]), "Velmar 2005 (*.vx5)");
    EXPECT_EQ(s(filters.last()), "Velmar 200* (*.vxl)");
    EXPECT_EQ(s(SaveFileFilter()), "Velmar 2015 (*.vx5)");
}

TEST(MainRules, ExportFolderAndMessages) {
    EXPECT_EQ(s(FolderWithSeparator(QStringLiteral("/tmp/out"))), "/tmp/out/");
    EXPECT_EQ(s(FolderWithSeparator(QStringLiteral("/"))), "/");
    const struct {
        TExportOutcome outcome;
        bool exists;
        const char* message;
    } table[] = {
        {{TExportOutcome::Kind::Written, QStringLiteral("NO_NDFL3_1.xml"), {}}, true,
         "Сформирован файл /o/ NO_NDFL3_1.xml"},
        {{TExportOutcome::Kind::Written, QStringLiteral("NO_NDFL3_1.xml"), {}}, false,
         "Не удалось сохранить файл в указанный каталог. Выберите другой каталог или запускайте программу с правами "
         "администратора."},
        {{TExportOutcome::Kind::Failed, {}, {}}, false, "Файл не сформирован, свяжитесь с разработчиками."},
        {{TExportOutcome::Kind::FileNotSaved, {}, QStringLiteral("Не удалось записать файл \"/o/N.xml\": на диске нет места")},
         false,
         "Файл не сформирован. Не удалось записать файл \"/o/N.xml\": на диске нет места. Выберите другой каталог."},
    };
    for (const auto& row : table)
        EXPECT_EQ(s(ExportMessage(QStringLiteral("/o/"), row.outcome, row.exists)), row.message) << row.message;
}

} // namespace
} // namespace velmar
