#include "platform/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmar {

namespace {

// Temporaries older than this were left by a save that died before this
// process began; younger ones may belong to a save running right now. File
// times come from the kernel's coarse clock, so the start is read from it too:
// the precise clock runs ahead of it and would make a file created just after
// start-up look older than the process.
const timespec kProcessStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string withReason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

[[noreturn]] void throwSystem(const std::string& what, int error) { throw FileError(withReason(what, error), error); }

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() { close(); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int get() const { return fd_; }
    int close() {
        int rc = 0;
        if (fd_ >= 0)
            rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// 0 or the errno of the first failing write.
int writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

bool isTemporarySuffix(std::string_view suffix) {
    if (suffix.size() != 6)
        return false;
    for (char c : suffix)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool olderThanThisProcess(const struct stat& st) {
    return st.st_mtim.tv_sec < kProcessStart.tv_sec
        || (st.st_mtim.tv_sec == kProcessStart.tv_sec && st.st_mtim.tv_nsec < kProcessStart.tv_nsec);
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Rewrites a file that has other hard links in its own inode, so that every
// name sees the new bytes. 0 or the errno of the failing step.
int rewriteInPlace(const std::filesystem::path& target, std::string_view bytes) {
    FdCloser fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    if (int error = writeAll(fd.get(), bytes))
        return error;
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd.get()) != 0)
        return errno;
    return fd.close() == 0 ? 0 : errno;
}

} // namespace

std::optional<std::string> targetOfTemporaryName(std::string_view name) {
    // ".<name>.XXXXXX" and, from earlier versions, "<name>.tmp-XXXXXX".
    constexpr std::size_t kSuffix = 6;
    if (name.size() > 2 + kSuffix && name.front() == '.' && name[name.size() - kSuffix - 1] == '.'
        && isTemporarySuffix(name.substr(name.size() - kSuffix)))
        return std::string(name.substr(1, name.size() - kSuffix - 2));
    constexpr std::string_view kTag = ".tmp-";
    if (name.size() > kTag.size() + kSuffix && name.substr(name.size() - kSuffix - kTag.size(), kTag.size()) == kTag
        && isTemporarySuffix(name.substr(name.size() - kSuffix)))
        return std::string(name.substr(0, name.size() - kSuffix - kTag.size()));
    return std::nullopt;
}

namespace detail {
int (*gSyncFolder)(int fd) = ::fsync;
} // namespace detail

bool isOwnTemporaryName(std::string_view name, std::string_view targetName) {
    const std::optional<std::string> target = targetOfTemporaryName(name);
    return target && *target == targetName;
}

// Best effort: a leftover that cannot be removed does not stop the save.
void removeStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view targetName)>& isTarget) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<std::string> target = targetOfTemporaryName(name);
        if (!target || !isTarget(*target))
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && olderThanThisProcess(st))
            ::unlink(it->path().c_str());
    }
}

std::filesystem::path saveTargetOf(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    // The same bound on a chain of links as the system's own.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(target, ec))
            return target;
        const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec)
            throwSystem("Не удалось прочитать ссылку " + quoted(target), ec.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    throwSystem("Не удалось найти файл по ссылке " + quoted(path), ELOOP);
}

std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    FdCloser fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throwSystem("Не удалось открыть файл " + quoted(path), errno);
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwSystem("Не удалось прочитать файл " + quoted(path), errno);
        }
        if (n == 0)
            break;
        if (data.size() + static_cast<std::size_t>(n) > maxBytes)
            throw FileError("Файл " + quoted(path) + " слишком велик");
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

void replaceFile(const std::filesystem::path& requested, std::string_view bytes) {
    const std::filesystem::path target = saveTargetOf(requested);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string targetName = target.filename().string();
    removeStaleTemporaries(folder, [&](std::string_view name) { return name == targetName; });

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        throw FileError("Не удалось записать файл " + quoted(target) + ": это не обычный файл");
    const bool sharedInode = exists && existing.st_nlink > 1;

    std::string pattern = (folder / ("." + targetName + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FdCloser fd(::mkstemp(name.data()));
    if (fd.get() < 0)
        throwSystem("Не удалось создать временный файл в папке " + quoted(folder), errno);
    const std::filesystem::path temporary(name.data());
    auto fail = [&](const std::string& what, int error) {
        fd.close();
        ::unlink(temporary.c_str());
        throwSystem(what, error);
    };

    const std::string writeFailure = "Не удалось записать файл " + quoted(target);
    if (int error = writeAll(fd.get(), bytes))
        fail(writeFailure, error);
    // mkstemp makes the file private; the saved file keeps the old one's permissions.
    if (::fchmod(fd.get(), exists ? (existing.st_mode & 07777) : newFileMode()) != 0)
        fail(writeFailure, errno);
    if (::fsync(fd.get()) != 0)
        fail(writeFailure, errno);
    if (fd.close() != 0)
        fail(writeFailure, errno);

    if (sharedInode) {
        // The new bytes are on disk beside the target; should the rewrite
        // itself fail half-way, they stay there for the user.
        if (int error = rewriteInPlace(target, bytes))
            throwSystem(writeFailure + " (новое содержимое осталось в " + quoted(temporary) + ")", error);
        ::unlink(temporary.c_str());
    } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
        fail("Не удалось заменить файл " + quoted(target), errno);
    }

    FdCloser dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || detail::gSyncFolder(dir.get()) != 0)
        throwSystem("Файл " + quoted(target) + " записан, но папку " + quoted(folder) + " не удалось сбросить на диск",
                    errno);
}

} // namespace velmar
