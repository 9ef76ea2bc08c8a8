// The one safe save, on real files in a temporary folder: links, leftovers of
// killed saves, permissions and the messages of a save that cannot happen.
#include "platform/FileIo.h"
#include "platform/XmlDom.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmar;
namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string saveError(const fs::path& target, const std::string& bytes) {
    try {
        replaceFile(target, bytes);
    } catch (const FileError& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(SafeSave, ThroughASymbolicLinkTheTargetChangesAndTheLinkStays) {
    test::TempDir dir;
    fs::create_directory(dir / "real");
    put(dir / "real" / "return.vx5", "old");
    fs::create_symlink("real/return.vx5", dir / "link.vx5");
    fs::create_symlink("link.vx5", dir / "link-to-link.vx5");

    replaceFile(dir / "link.vx5", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.vx5"));
    EXPECT_EQ(contents(dir / "real" / "return.vx5"), "new");

    replaceFile(dir / "link-to-link.vx5", "newer");
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-link.vx5"));
    EXPECT_EQ(contents(dir / "real" / "return.vx5"), "newer");
    // The temporary was made beside the target, and nothing is left of it.
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"link-to-link.vx5", "link.vx5", "real"}));
    EXPECT_EQ(test::TempDir::fileNamesIn(dir / "real"), std::vector<std::string>{"return.vx5"});
}

TEST(SafeSave, ALinkToAFileNotYetThereCreatesThatFile) {
    test::TempDir dir;
    fs::create_symlink("later.vx5", dir / "link.vx5");
    replaceFile(dir / "link.vx5", "first");
    EXPECT_TRUE(fs::is_symlink(dir / "link.vx5"));
    EXPECT_EQ(contents(dir / "later.vx5"), "first");
}

TEST(SafeSave, AHardLinkedFileIsRewrittenForEveryName) {
    test::TempDir dir;
    put(dir / "a.vx5", "old contents");
    fs::create_hard_link(dir / "a.vx5", dir / "b.vx5");
    replaceFile(dir / "a.vx5", "new");
    EXPECT_EQ(contents(dir / "a.vx5"), "new");
    EXPECT_EQ(contents(dir / "b.vx5"), "new");
    EXPECT_EQ(fs::hard_link_count(dir / "a.vx5"), 2u);
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"a.vx5", "b.vx5"}));
}

TEST(SafeSave, StaleTemporariesOfOurNamingAreRemovedOthersStay) {
    test::TempDir dir;
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Leftover {
        const char* name;
        bool old;
        bool removed;
    } leftovers[] = {
        {".return.vx5.Ab3xYz", true, true},     // a killed save of the model or the CLI
        {"return.vx5.tmp-Q1w2E3", true, true},  // a killed export or dictionary import
        {".return.vx5.Fresh1", false, false},   // a save that may be running right now
        {".other.vx5.Ab3xYz", true, false},     // another file's
        {".return.vx5.toolong7", true, false},  // not our pattern
        {"return.vx5.bak", true, false},
    };
    for (const auto& l : leftovers) {
        put(dir / l.name, "x");
        if (l.old)
            fs::last_write_time(dir / l.name, anHourAgo);
    }
    replaceFile(dir / "return.vx5", "saved");
    for (const auto& l : leftovers)
        EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
    EXPECT_EQ(contents(dir / "return.vx5"), "saved");
}

TEST(SafeSave, PermissionsOfTheOldFileAreKept) {
    test::TempDir dir;
    put(dir / "private.vx5", "old");
    fs::permissions(dir / "private.vx5", fs::perms::owner_read | fs::perms::owner_write);
    replaceFile(dir / "private.vx5", "new");
    EXPECT_EQ(fs::status(dir / "private.vx5").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const mode_t mask = ::umask(022);
    replaceFile(dir / "fresh.vx5", "new");
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "fresh.vx5").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(SafeSave, FailuresNameTheFileAndTheSystemsReason) {
    test::TempDir dir;
    const std::string missing = saveError(dir / "no-such-folder" / "r.vx5", "x");
    EXPECT_NE(missing.find("no-such-folder"), std::string::npos) << missing;
    EXPECT_NE(missing.find("No such file or directory"), std::string::npos) << missing;

    fs::create_directory(dir / "folder");
    const std::string folder = saveError(dir / "folder", "x");
    EXPECT_NE(folder.find("не обычный файл"), std::string::npos) << folder;

    if (::geteuid() != 0) { // permissions do not bind the superuser
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const std::string locked = saveError(dir / "locked" / "r.vx5", "x");
        EXPECT_NE(locked.find("Permission denied"), std::string::npos) << locked;
        EXPECT_TRUE(test::TempDir::fileNamesIn(dir / "locked").empty());
    }
}

// The folder's flush after the rename is what makes the new name survive a
// power loss: when it fails, the save says so instead of reporting success.
TEST(SafeSave, AFailedFlushOfTheFolderIsReported) {
    test::TempDir dir;
    put(dir / "r.vx5", "old");
    const auto real = detail::gSyncFolder;
    detail::gSyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    const std::string error = saveError(dir / "r.vx5", "new");
    detail::gSyncFolder = real;
    EXPECT_NE(error.find("не удалось сбросить на диск"), std::string::npos) << error;
    EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
    EXPECT_EQ(contents(dir / "r.vx5"), "new"); // in place, only not yet durable
}

TEST(SafeSave, IsOwnTemporaryNameKnowsBothNamings) {
    EXPECT_TRUE(isOwnTemporaryName(".r.vx5.a1B2c3", "r.vx5"));
    EXPECT_TRUE(isOwnTemporaryName("r.vx5.tmp-a1B2c3", "r.vx5"));
    EXPECT_FALSE(isOwnTemporaryName(".r.vx5.a1B2c", "r.vx5"));
    EXPECT_FALSE(isOwnTemporaryName(".r.vx5.a1B2c/", "r.vx5"));
    EXPECT_FALSE(isOwnTemporaryName("r.vx5", "r.vx5"));
    EXPECT_FALSE(isOwnTemporaryName(".x.vx5.a1B2c3", "r.vx5"));

    const std::pair<const char*, std::optional<std::string>> targets[] = {
        {".r.vx5.a1B2c3", "r.vx5"}, {"r.vx5.tmp-a1B2c3", "r.vx5"}, {"..a1B2c3", std::nullopt},
        {".tmp-a1B2c3", std::nullopt}, {"r.vx5", std::nullopt}, {".r.vx5.a1B2c", std::nullopt},
    };
    for (const auto& [name, target] : targets)
        EXPECT_EQ(targetOfTemporaryName(name), target) << name;
}

// A dictionary far beyond the size of any real one, or built to make the XML
// parser slow, is refused quickly with the file named.
TEST(DictionaryLimits, HugeOrHostileXmlIsRefusedQuickly) {
    test::TempDir dir;
    std::string big = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Oksm>";
    while (big.size() <= kMaxXmlBytes)
        big += "<Country Code=\"004\">Афганистан</Country>";
    big += "</Oksm>";
    put(dir / "Oksm.xml", big);

    std::string attributes = "<?xml version=\"1.0\"?><Oksm><Country Code=\"004\"";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    attributes += ">x</Country></Oksm>";
    put(dir / "Attributes.xml", attributes);

    for (const char* name : {"Oksm.xml", "Attributes.xml"}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            XmlDocument::parseFile(dir / name);
            ADD_FAILURE() << name << " was accepted";
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << name;
    }

    // Attributes in quoted values, comments and CDATA do not count.
    std::string fine = "<?xml version=\"1.0\"?><r><!--";
    for (int i = 0; i < 300; ++i)
        fine += " a=";
    fine += "--><e v=\"" + std::string(300, '=') + "\"><![CDATA[" + std::string(300, '=') + "]]></e></r>";
    EXPECT_NO_THROW(XmlDocument::parseMemory(fine, "fine.xml"));
}
