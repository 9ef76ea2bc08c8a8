// The safe save under the faults that lose data: a full disk while a
// hard-linked file is rewritten, a save killed at any moment, names at the
// length limit, and inputs that are not files at all.
#include "platform/FileIo.h"
#include "tests/platform/SaveTestFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmar;
namespace fs = std::filesystem;

namespace {

using test::contents;
using test::put;
using test::saveError;

// A return's worth of bytes that tells one version from another.
std::string version(char mark, std::size_t size) {
    std::string bytes(size, mark);
    bytes.replace(0, 4, "DLSG");
    return bytes;
}

// Puts a replacement of a system call in place for one scope.
template <class Fn>
class Injected {
public:
    Injected(Fn& slot, Fn replacement) : slot_(slot), real_(slot) { slot_ = replacement; }
    ~Injected() { slot_ = real_; }
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;

private:
    Fn& slot_;
    Fn real_;
};

} // namespace

// The disk fills while the room for a rewrite is taken: nothing of the old
// file has changed yet, both names keep it, and nothing is left beside it.
TEST(SafeSaveFaults, AFullDiskBeforeARewriteLeavesTheOldFileUnderEveryName) {
    test::TempDir dir;
    put(dir / "a.vx5", version('o', 1000));
    fs::create_hard_link(dir / "a.vx5", dir / "b.vx5");
    const Injected reserve(detail::gReserve, +[](int, off_t, off_t) { return ENOSPC; });
    const std::string error = saveError(dir / "a.vx5", version('n', 5000));
    EXPECT_NE(error.find("на диске нет места"), std::string::npos) << error;
    EXPECT_NE(error.find("a.vx5"), std::string::npos) << error;
    EXPECT_EQ(contents(dir / "a.vx5"), version('o', 1000));
    EXPECT_EQ(contents(dir / "b.vx5"), version('o', 1000));
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"a.vx5", "b.vx5"}));
}

namespace {
int gWrites = 0;
// The first write (the complete copy) goes through; the rewrite of the file
// itself stops half-way with a full disk.
ssize_t failingHalfWay(int fd, const void* data, std::size_t size, off_t offset) {
    ++gWrites;
    if (gWrites == 1)
        return ::pwrite(fd, data, size, offset);
    if (gWrites == 2)
        return ::pwrite(fd, data, size / 2, offset);
    errno = ENOSPC;
    return -1;
}
} // namespace

// A rewrite that stops half-way keeps the complete new copy beside the file;
// the next read completes the rewrite, and every name has the new bytes.
TEST(SafeSaveFaults, ARewriteCutShortIsCompletedByTheNextRead) {
    test::TempDir dir;
    put(dir / "a.vx5", version('o', 3000));
    fs::create_hard_link(dir / "a.vx5", dir / "b.vx5");
    gWrites = 0;
    std::string error;
    {
        const Injected write(detail::gWriteAt, &failingHalfWay);
        error = saveError(dir / "a.vx5", version('n', 2000));
    }
    EXPECT_NE(error.find("на диске нет места"), std::string::npos) << error;
    EXPECT_NE(error.find("будет дописано"), std::string::npos) << error;
    EXPECT_EQ(dir.fileNames().size(), 3u); // the copy waits beside the file

    EXPECT_EQ(readFileBytes(dir / "b.vx5"), version('n', 2000));
    EXPECT_EQ(contents(dir / "a.vx5"), version('n', 2000));
    EXPECT_EQ(fs::hard_link_count(dir / "a.vx5"), 2u);
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"a.vx5", "b.vx5"}));
    EXPECT_FALSE(finishInterruptedRewrite(dir / "a.vx5")); // nothing left to do
}

namespace {

// Runs `body` in a child with a small tmpfs of its own mounted on `mountPoint`.
// 77: no tmpfs could be mounted here; otherwise the body's status.
int withSmallFilesystem(const fs::path& mountPoint, const char* size, int (*body)(const fs::path&)) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0)
            ::_exit(77);
        ::_exit(body(mountPoint));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Fills the filesystem, then frees `room` bytes.
bool fillLeaving(const fs::path& folder, off_t room) {
    const fs::path filler = folder / "filler";
    FILE* f = std::fopen(filler.c_str(), "wb");
    if (!f)
        return false;
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    std::error_code ec;
    const auto size = fs::file_size(filler, ec);
    return !ec && ::truncate(filler.c_str(), static_cast<off_t>(size) > room ? static_cast<off_t>(size) - room : 0) == 0;
}

// 0 when both names still hold the old return after a save that the full
// disk stopped; 1 to 4 say which expectation failed.
int saveOverAHardLinkOnAFullDisk(const fs::path& folder) {
    const std::string oldBytes = version('o', 16 * 1024), newBytes = version('n', 64 * 1024);
    put(folder / "a.vx5", oldBytes);
    fs::create_hard_link(folder / "a.vx5", folder / "b.vx5");
    // Room for the complete copy, not for the file to grow as well.
    if (!fillLeaving(folder, 72 * 1024))
        return 1;
    if (saveError(folder / "a.vx5", newBytes).find("на диске нет места") == std::string::npos)
        return 2;
    if (contents(folder / "a.vx5") != oldBytes || contents(folder / "b.vx5") != oldBytes)
        return 3;
    if (test::TempDir::fileNamesIn(folder) != std::vector<std::string>{"a.vx5", "b.vx5", "filler"})
        return 4;
    return 0;
}

} // namespace

TEST(SafeSaveFaults, AHardLinkedFileOnARealFullDiskKeepsTheOldReturn) {
    test::TempDir dir;
    fs::create_directory(dir / "small");
    const int status = withSmallFilesystem(dir / "small", "256k", &saveOverAHardLinkOnAFullDisk);
    if (status == 77)
        GTEST_SKIP() << "no small tmpfs can be mounted here; the injected failures above cover the logic";
    EXPECT_EQ(status, 0) << "1: could not fill the disk, 2: no disk-full message, 3: a name lost the old return, "
                            "4: something left beside the file";
}

namespace {

// Saves A and B by turns until killed.
[[noreturn]] void saveForever(const fs::path& target, const std::string& a, const std::string& b) {
    for (unsigned i = 0;; ++i) {
        try {
            replaceFile(target, i % 2 ? a : b);
        } catch (const FileError&) {
            ::_exit(3);
        }
    }
}

} // namespace

// A save killed at any moment leaves the old or the new return, whole, under
// every name: the rename makes a plain save atomic, and the copy of a
// rewrite in place lets the next read complete it.
TEST(SafeSaveFaults, ASaveKilledAtAnyMomentLeavesAWholeReturn) {
    const std::string initial = version('i', 300 * 1024);
    const std::string a = version('a', 700 * 1024), b = version('b', 500 * 1024);
    std::mt19937 random(20150101);
    for (const bool hardLinked : {false, true}) {
        test::TempDir dir;
        put(dir / "r.vx5", initial);
        if (hardLinked)
            fs::create_hard_link(dir / "r.vx5", dir / "other-name.vx5");
        for (int round = 0; round < 30; ++round) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                saveForever(dir / "r.vx5", a, b);
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

            const std::string now = readFileBytes(dir / "r.vx5");
            EXPECT_TRUE(now == initial || now == a || now == b)
                << (hardLinked ? "hard-linked" : "plain") << ", round " << round << ": " << now.size() << " bytes";
            if (hardLinked) {
                EXPECT_EQ(fs::hard_link_count(dir / "r.vx5"), 2u);
                EXPECT_TRUE(contents(dir / "other-name.vx5") == now) << "round " << round;
            }
        }
    }
}

// A name as long as the folder allows can be saved, plain or hard-linked;
// the temporary's name never makes it fail. One byte more is the system's
// refusal, said in words.
TEST(SafeSaveFaults, NamesUpToTheSystemsLimitCanBeSaved) {
    test::TempDir dir;
    const struct {
        std::size_t length;
        bool hardLinked;
    } table[] = {{247, false}, {248, false}, {255, false}, {255, true}, {250, true}};
    for (const auto& row : table) {
        const std::string name = std::string(row.length - 4, row.hardLinked ? 'h' : 'p') + ".vx5";
        put(dir / name, "old");
        if (row.hardLinked)
            fs::create_hard_link(dir / name, dir / ("link-" + std::to_string(row.length)));
        EXPECT_EQ(saveError(dir / name, "new"), "") << row.length;
        EXPECT_EQ(contents(dir / name), "new") << row.length;
        if (row.hardLinked) {
            EXPECT_EQ(contents(dir / ("link-" + std::to_string(row.length))), "new") << row.length;
        }
    }
    const std::string tooLong = saveError(dir / (std::string(252, 'x') + ".vx5"), "new");
    EXPECT_NE(tooLong.find("слишком длинное имя"), std::string::npos) << tooLong;
}

// Reading a folder, a FIFO or a device stops at once with what it is; a
// FIFO without a writer would block an open for ever, a device never ends.
TEST(SafeSaveFaults, NonRegularInputsAreRefusedAtOnce) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", dir / "link-to-fifo");
    const std::pair<fs::path, const char*> table[] = {
        {dir / "folder", "это папка, а не файл"},
        {dir / "fifo", "это именованный канал, а не файл"},
        {dir / "link-to-fifo", "это именованный канал, а не файл"},
        {"/dev/zero", "это устройство, а не файл"},
    };
    for (const auto& [path, what] : table) {
        try {
            readFileBytes(path);
            ADD_FAILURE() << path << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Не удалось прочитать файл \"" + path.string() + "\": " + what);
        }
    }
}
