// The one safe save, on real files in a temporary folder: links, leftovers of
// killed saves, permissions and the messages of a save that cannot happen.
#include "platform/FileIo.h"
#include "tests/platform/SaveTestFiles.h"
#include "platform/XmlDom.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmar;
namespace fs = std::filesystem;

namespace {

using test::contents;
using test::put;
using test::saveError;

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

// The sweep of leftovers removes only what it can prove is its own: a user's
// file shaped like a temporary of some naming stays, however old it is (a
// copied or restored file keeps its old time).
TEST(SafeSave, TheSweepRemovesOnlyItsOwnLeftovers) {
    test::TempDir dir;
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string own = ".velmar~save~a1b2c3d4e5f6~.tmp";
    struct Leftover {
        std::string name;
        bool removed;
    } leftovers[] = {
        {".decl.vx5.backup", false},            // the user's own copies, shaped like
        {".decl.vx5.v2old1", false},            // temporaries of earlier namings
        {"decl.vx5.tmp-second", false},
        {".out.pdf.notes1", false},
        {".NO_NDFL3_myCopy.xml.backup", false},
        {".velmar~save~A1B2C3D4E5F6~.tmp", false}, // not our alphabet
        {".velmar~save~a1b2c3d4e5f~.tmp", false},  // one letter short
        {own, true},                            // a save killed before this process began
        {".velmar~save~zzzzzzzzzzzz~.tmp", true}, // another file's: ours all the same
    };
    for (const auto& l : leftovers) {
        put(dir / l.name, "x");
        fs::last_write_time(dir / l.name, anHourAgo);
    }
    put(dir / "decl.vx5", "old");
    replaceFile(dir / "decl.vx5", "saved");
    for (const auto& l : leftovers)
        EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
    EXPECT_EQ(contents(dir / "decl.vx5"), "saved");
}

// Leftovers of our naming that are not provably stale stay: a fresh one (a
// save running now), one a running save holds locked, a link (never followed:
// its target is the user's), one with a second name, a folder.
TEST(SafeSave, TheSweepLeavesWhatItCannotProveStale) {
    test::TempDir dir;
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto name = [](char c) { return ".velmar~save~" + std::string(12, c) + "~.tmp"; };
    put(dir / name('a'), "fresh");

    put(dir / name('b'), "locked");
    fs::last_write_time(dir / name('b'), anHourAgo);
    const int held = ::open((dir / name('b')).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    put(dir / "users-file", "the user's");
    fs::last_write_time(dir / "users-file", anHourAgo);
    fs::create_symlink("users-file", dir / name('c'));

    put(dir / name('d'), "two names");
    fs::last_write_time(dir / name('d'), anHourAgo);
    fs::create_hard_link(dir / name('d'), dir / "second-name");

    fs::create_directory(dir / name('e'));
    fs::last_write_time(dir / name('e'), anHourAgo);

    EXPECT_EQ(removeStaleTemporaries(dir.path()), 0);
    ::close(held);
    for (char c : std::string("abcde"))
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name(c)))) << name(c);
    EXPECT_EQ(contents(dir / "users-file"), "the user's");
    // Once its save is over the lock is gone and the leftover is swept.
    EXPECT_EQ(removeStaleTemporaries(dir.path()), 1);
    EXPECT_FALSE(fs::exists(dir / name('b')));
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
    EXPECT_NE(missing.find("нет такого файла или папки"), std::string::npos) << missing;

    fs::create_directory(dir / "folder");
    const std::string folder = saveError(dir / "folder", "x");
    EXPECT_NE(folder.find("это папка, а не файл"), std::string::npos) << folder;

    if (::geteuid() != 0) { // permissions do not bind the superuser
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const std::string locked = saveError(dir / "locked" / "r.vx5", "x");
        EXPECT_NE(locked.find("нет прав доступа"), std::string::npos) << locked;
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
    EXPECT_NE(error.find("ошибка ввода-вывода"), std::string::npos) << error;
    EXPECT_EQ(contents(dir / "r.vx5"), "new"); // in place, only not yet durable
}

TEST(SafeSave, OwnTemporaryNames) {
    const std::pair<const char*, bool> names[] = {
        {".velmar~save~0123456789az~.tmp", true}, {".velmar~save~0123456789a~.tmp", false},
        {".velmar~save~0123456789aZ~.tmp", false}, {".velmar~save~0123456789a/~.tmp", false},
        {".velmar~save~0123456789az~.tm", false},  {"velmar~save~0123456789az~.tmp", false},
        {".r.vx5.a1B2c3", false},                  {"r.vx5.tmp-a1B2c3", false},
    };
    for (const auto& [name, own] : names)
        EXPECT_EQ(isOwnTemporaryName(name), own) << name;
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
