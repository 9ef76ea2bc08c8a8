// The whole export: computation, today's date and a new GUID, the file in
// Windows-1251 under its identifier, and the failures that write nothing.
#include "ExportTestSupport.h"

#include "export/ExportDeclarationXml.h"
#include "export/PrintText.h"
#include "export/XmlForms.h"
#include "model/Json.h"
#include "platform/FileIo.h"
#include "platform/XmlDom.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <unistd.h>
#include <fstream>
#include <regex>

namespace velmar {
namespace {

using namespace velmar::test;

class RecordingReporter : public ExportReporter {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    void cause(const std::string& detail) override { causes.push_back(detail); }
    std::vector<std::string> messages, causes;
};

std::unique_ptr<mTDeclaration> fromJsonFile(const std::string& name) {
    return DeclarationFromJsonText(readBytes(std::filesystem::path(EXPORT_TEST_DATA) / name));
}

std::string todayDigits() {
    const CivilDate d = *decodeDate(today());
    return PadZeros(d.year, 4) + PadZeros(d.month, 2) + PadZeros(d.day, 2);
}

std::string todayText() {
    const CivilDate d = *decodeDate(today());
    return PadZeros(d.day, 2) + "." + PadZeros(d.month, 2) + "." + PadZeros(d.year, 4);
}

// The day and the GUID of a run are not known beforehand: both are masked.
std::string maskRun(const std::string& xml) { return masked(masked(xml, "ИдФайл"), "ДатаДок"); }

// The form prints the office's code in its cells and the name beside them;
// without a name nothing stands beside the code ("7728 7728" before).
TEST(PrintText, RecipientOfficeNameBesideTheCode) {
    const struct {
        const char* code;
        const char* name;
        const char* printed;
    } cases[] = {
        {"7728", "ИФНС России № 28 по г. Москве", "ИФНС России № 28 по г. Москве"},
        {"7728", "", ""},
        {"7728", "   ", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        mTDeclaration declaration;
        declaration.InspectionCode = c.code;
        declaration.InspectionName = c.name;
        EXPECT_EQ(RecipientOfficeName(declaration), c.printed) << c.code << " '" << c.name << "'";
    }
}

TEST(ExportDriver, SavesAWindows1251FileNamedAfterItsIdentifier) {
    TempDir folder;
    auto d = fromJsonFile("salary_refund.json");
    RecordingReporter reporter;
    const std::string name = ExportDeclarationXml(folder.path(), *d, kExportSaveFile, reporter);

    EXPECT_TRUE(reporter.messages.empty());
    const std::regex pattern("NO_NDFL3_7710_7710_771234567890_" + todayDigits()
                             + "_[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\.xml");
    EXPECT_TRUE(std::regex_match(name, pattern)) << name;
    // Only the file itself: no temporary left beside it.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{name});

    const std::string bytes = readBytes(folder.path() / name);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    EXPECT_EQ(bytes.substr(0, declaration.size()), declaration);
    EXPECT_NE(bytes.find("<\xD4\xE0\xE9\xEB "), std::string::npos);  // "<Файл " in Windows-1251
    EXPECT_EQ(bytes.find('\x98'), std::string::npos);                  // the one byte Windows-1251 lacks
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(bytes)), bytes);

    // The XML reads back, and names itself as the file is named.
    XmlDocument back = XmlDocument::parseMemory(bytes, name);
    EXPECT_EQ(back.root().attributeText("ИдФайл") + ".xml", name);
    EXPECT_EQ(back.root().firstChild("Документ").attributeText("ДатаДок"), todayText());

    EXPECT_SAME_XML(maskRun(squeeze(cp1251ToUtf8(bytes))), maskRun(expectedXml("salary_refund.xml")));
}

TEST(ExportDriver, TextModeGivesTheSameDocument) {
    auto d = fromJsonFile("estimated_income.json");
    RecordingReporter reporter;
    for (int16_t mode : {int16_t(kExportText), int16_t(0), int16_t(3)}) {
        SCOPED_TRACE(mode);
        const std::string text = ExportDeclarationXml({}, *d, mode, reporter);
        const std::string declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
        EXPECT_EQ(text.substr(0, declaration.size()), declaration);
        const std::string id = attributeIn(cp1251ToUtf8(text), "ИдФайл");
        EXPECT_EQ(id.substr(0, 28), "NO_NDFL4_5001_5001__" + todayDigits()) << id;
        EXPECT_SAME_XML(maskRun(squeeze(cp1251ToUtf8(text))), maskRun(expectedXml("estimated_income.xml")));
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(ExportDriver, EveryExportIsANewFile) {
    TempDir folder;
    auto d = fromJsonFile("estimated_income.json");
    RecordingReporter reporter;
    const std::string first = ExportDeclarationXml(folder.path(), *d, kExportSaveFile, reporter);
    const std::string second = ExportDeclarationXml(folder.path(), *d, kExportSaveFile, reporter);
    EXPECT_NE(first, second);
    EXPECT_EQ(folder.fileNames().size(), 2u);
}

// An export killed before its rename leaves a temporary of the program's own
// naming: the next export into the folder sweeps it, when it is older than the
// running program. A file of the user's merely shaped like a temporary of some
// naming stays, however old (a copied or restored file keeps its old time).
TEST(ExportDriver, LeftoversOfKilledExportsAreSweptTheUsersFilesStay) {
    TempDir folder;
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string id = "NO_NDFL3_7710_7710_771234567890_20160101_00000000-0000-4000-8000-000000000000.xml";
    struct Leftover {
        std::string name;
        bool old;
        bool removed;
    } leftovers[] = {
        {".velmar~save~0k1l2m3n4o5p~.tmp", true, true},   // ours, left by a killed export
        {".velmar~save~6q7r8s9t0u1v~.tmp", false, false}, // ours, of an export that may be running now
        {"." + id + ".Ab3xYz", true, false},              // the user's, shaped like earlier namings
        {id + ".tmp-Q1w2E3", true, false},
        {".NO_NDFL3_myCopy.xml.backup", true, false},
        {".return.vx5.Ab3xYz", true, false},
        {id, true, false},                                // an earlier export itself
    };
    for (const Leftover& l : leftovers) {
        std::ofstream(folder.path() / l.name) << "x";
        if (l.old)
            std::filesystem::last_write_time(folder.path() / l.name, anHourAgo);
    }
    auto d = fromJsonFile("salary_refund.json");
    RecordingReporter reporter;
    const std::string name = ExportDeclarationXml(folder.path(), *d, kExportSaveFile, reporter);
    ASSERT_NE(name, "ERROR");
    for (const Leftover& l : leftovers)
        EXPECT_EQ(std::filesystem::exists(folder.path() / l.name), !l.removed) << l.name;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / name));
}

TEST(ExportDriver, TheReturnIsLeftAsItWas) {
    auto d = fromJsonFile("salary_refund.json");
    d->Social->Granted = 1;
    d->Social->ChildEducationAdd(rub("70000"));  // the computation lowers it to 50 000
    const std::string before = DeclarationToJson(*d).dump();
    RecordingReporter reporter;
    const std::string text = ExportDeclarationXml({}, *d, kExportText, reporter);
    EXPECT_EQ(attributeIn(cp1251ToUtf8(text), "ВидДоход"), "06");  // set by the computation on its copy
    EXPECT_EQ(DeclarationToJson(*d).dump(), before);
    EXPECT_EQ(d->Sources13.Item(0).IncomeTypeCode, "");
}

TEST(ExportDriver, FailuresReportTheMessageAndWriteNothing) {
    const ComputeStep computeNormally = [](mTDeclaration& work, kTSvodSum& svod) { svod.Compute(work); };
    const struct {
        const char* what;
        std::function<void(mTDeclaration&)> spoil;
        ComputeStep compute;
        bool missingFolder;
        const char* message;
        const char* cause;
    } cases[] = {
        {"the computation raises", [](mTDeclaration&) {},
         [](mTDeclaration&, kTSvodSum& svod) {
             svod.List6.Lines.push_back({"18210102030011000110", "1", "1", rub("1")});  // half computed
             throw std::out_of_range("index 3");
         },
         false, kComputationFailedMessage, "index 3"},
        {"amounts the computation cannot hold",
         [](mTDeclaration& d) { d.Sources13.Item(0).TaxWithheld = Currency::fromRoubles(20'000'000'000'000); },
         computeNormally, false, kComputationFailedMessage, "слишком велики"},
        {"a control character in a name", [](mTDeclaration& d) { d.Person->FirstName = "Ив\x07ан"; }, computeNormally,
         false, kExportFailedMessage, "Имя"},
        {"a path in the tax-office code", [](mTDeclaration& d) { d.InspectionCode = "../../tmp/x"; }, computeNormally,
         false, kExportFailedMessage, "имени файла"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        auto d = fromJsonFile("salary_refund.json");
        c.spoil(*d);
        RecordingReporter reporter;
        const auto target = c.missingFolder ? folder.path() / "no-such-folder" : folder.path();
        EXPECT_EQ(ExportDeclarationXml(target, *d, kExportSaveFile, reporter, c.compute), "ERROR");
        EXPECT_EQ(reporter.messages, std::vector<std::string>{c.message});
        ASSERT_EQ(reporter.causes.size(), 1u);
        EXPECT_NE(reporter.causes[0].find(c.cause), std::string::npos) << reporter.causes[0];
        EXPECT_TRUE(folder.fileNames().empty());
        // The text mode fails alike and hands no half-built text to printing.
        RecordingReporter textReporter;
        if (!c.missingFolder) {
            EXPECT_EQ(ExportDeclarationXml({}, *d, kExportText, textReporter, c.compute), "ERROR");
        }
    }
}

ssize_t diskFull(int, const void*, std::size_t, off_t) {
    errno = ENOSPC;
    return -1;
}

// A file the folder or the disk refuses is no fault of the program: the
// message names the file and the system's reason, and nothing is left.
TEST(ExportDriver, AFileTheSystemRefusesIsNamedWithTheReason) {
    const struct {
        const char* what;
        std::string subfolder;
        bool fullDisk;
        bool readOnly;
        const char* reason;
    } cases[] = {
        {"no such folder", "no-such-folder", false, false, "нет такого файла или папки"},
        {"a folder name too long", std::string(300, 'd'), false, false, "слишком длинное имя файла или пути"},
        {"a full disk", "", true, false, "на диске нет места"},
        {"a read-only folder", "", false, true, "нет прав доступа"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readOnly && ::geteuid() == 0)
            continue; // permissions do not bind the superuser
        TempDir folder;
        const auto target = c.subfolder.empty() ? folder.path() : folder.path() / c.subfolder;
        if (c.readOnly)
            std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        auto d = fromJsonFile("salary_refund.json");
        RecordingReporter reporter;
        const auto real = detail::gWriteAt;
        if (c.fullDisk)
            detail::gWriteAt = &diskFull;
        const ExportResult result = exportDeclaration(target, *d, kExportSaveFile, reporter);
        detail::gWriteAt = real;
        EXPECT_EQ(result.status, ExportResult::Status::FileNotSaved);
        EXPECT_NE(result.failure.find(target.string()), std::string::npos) << result.failure;
        EXPECT_NE(result.failure.find(c.reason), std::string::npos) << result.failure;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{result.failure});
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
        EXPECT_TRUE(folder.fileNames().empty());
    }
}

} // namespace
} // namespace velmar
