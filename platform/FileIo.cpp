#include "platform/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::string_view kTemporaryPrefix = ".velmar~save~";
constexpr std::string_view kTemporarySuffix = "~.tmp";
constexpr std::size_t kTemporaryRandom = 12;

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string withReason(const std::string& what, int error) { return what + ": " + systemReason(error); }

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
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = detail::gWriteAt(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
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

std::filesystem::path folderOf(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// 0 or the errno of the failed flush.
int syncFolder(const std::filesystem::path& folder) {
    FdCloser dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return errno;
    return detail::gSyncFolder(dir.get()) == 0 ? 0 : errno;
}

// A new temporary in `folder`, locked for as long as it is open, so that a
// sweep by another process leaves it alone.
struct Temporary {
    int fd = -1;
    std::filesystem::path path;
};
// `failure` says which file could not be written, as the user knows it.
Temporary createTemporary(const std::filesystem::path& folder, const std::string& failure) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kTemporaryRandom];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            throwSystem(failure, errno ? errno : EIO);
        std::string name(kTemporaryPrefix);
        for (unsigned char r : random)
            name += kLetters[r % (sizeof kLetters - 1)];
        name += kTemporarySuffix;
        const std::filesystem::path path = folder / name;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            throwSystem(failure, errno);
        ::flock(fd, LOCK_EX);
        return {fd, path};
    }
    throwSystem(failure, EEXIST);
}

// Rewrites a file that has other hard links in its own inode, so that every
// name sees the new bytes. The room for the new size is taken first: a full
// disk stops the save while the old bytes are still whole. Throws FileError;
// `untouched` tells whether the old bytes were still whole when it failed.
void rewriteInPlace(const std::filesystem::path& target, std::string_view bytes, bool& untouched) {
    untouched = true;
    const std::string failure = "Не удалось записать файл " + quoted(target);
    FdCloser fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0)
        throwSystem(failure, errno);
    if (!bytes.empty()) {
        if (const int error = detail::gReserve(fd.get(), 0, static_cast<off_t>(bytes.size())))
            throwSystem(failure, error);
    }
    untouched = false;
    if (const int error = writeAll(fd.get(), bytes))
        throwSystem(failure, error);
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd.get()) != 0)
        throwSystem(failure, errno);
    if (fd.close() != 0)
        throwSystem(failure, errno);
}

} // namespace

namespace {

// Takes the blocks without changing the file's size, so that a reservation
// cut short leaves the file exactly as it was. A filesystem that cannot
// reserve is written without: the kept copy still guards the rewrite.
int reserveRoom(int fd, off_t offset, off_t length) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

} // namespace

namespace detail {
int (*gSyncFolder)(int fd) = ::fsync;
ssize_t (*gWriteAt)(int fd, const void* data, std::size_t size, off_t offset) = ::pwrite;
int (*gReserve)(int fd, off_t offset, off_t length) = reserveRoom;
} // namespace detail

std::string systemReason(int error) {
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "диск доступен только для чтения";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена дисковая квота";
    case EFBIG: return "файл слишком велик";
    case ENAMETOOLONG: return "слишком длинное имя файла или пути";
    case ENOTDIR: return "часть пути не является папкой";
    case EISDIR: return "это папка";
    case ELOOP: return "слишком много символических ссылок";
    case EIO: return "ошибка ввода-вывода";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EEXIST: return "файл уже существует";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "недостаточно памяти";
    case EXDEV: return "файл на другом диске";
    default: return "системная ошибка " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

std::string notARegularFile(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "это папка, а не файл";
    if (S_ISFIFO(mode))
        return "это именованный канал, а не файл";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "это устройство, а не файл";
    if (S_ISSOCK(mode))
        return "это сокет, а не файл";
    return "это не обычный файл";
}

bool isOwnTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryRandom + kTemporarySuffix.size()
        || name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix
        || name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryRandom))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::string rewriteCopyName(dev_t device, ino_t inode) {
    char name[80];
    std::snprintf(name, sizeof name, ".velmar~rewrite~%llx~%llx~.tmp", static_cast<unsigned long long>(device),
                  static_cast<unsigned long long>(inode));
    return name;
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    FdCloser dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return 0;
    DIR* stream = ::fdopendir(::dup(dir.get()));
    if (!stream)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(stream)) {
        const char* name = entry->d_name;
        if (!isOwnTemporaryName(name))
            continue;
        // Never through a link: the temporary itself is opened, or nothing.
        FdCloser fd(::openat(dir.get(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.get() < 0)
            continue;
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1
            || !olderThanThisProcess(st))
            continue;
        // A save running now holds the lock on its temporary.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat now {};
        if (::fstatat(dir.get(), name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev
            && now.st_ino == st.st_ino && ::unlinkat(dir.get(), name, 0) == 0)
            ++removed;
    }
    ::closedir(stream);
    return removed;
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

bool finishInterruptedRewrite(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::filesystem::path target;
    try {
        target = saveTargetOf(path);
    } catch (const FileError&) {
        return false;
    }
    const std::filesystem::path copy = folderOf(target) / rewriteCopyName(st.st_dev, st.st_ino);
    struct stat copyStat {};
    if (::lstat(copy.c_str(), &copyStat) != 0 || !S_ISREG(copyStat.st_mode) || copyStat.st_uid != st.st_uid)
        return false;
    // The copy is complete: it gets its name only once it is on disk.
    const std::string bytes = readFileBytes(copy);
    bool untouched = true;
    rewriteInPlace(target, bytes, untouched);
    ::unlink(copy.c_str());
    syncFolder(folderOf(target));
    return true;
}

std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    // A folder, a FIFO or a device is refused before it is opened: opening a
    // FIFO waits for a writer, reading a device may never end.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw FileError("Не удалось прочитать файл " + quoted(path) + ": " + notARegularFile(st.st_mode), EINVAL);
    if (st.st_nlink > 1)
        finishInterruptedRewrite(path);
    FdCloser fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        throwSystem("Не удалось открыть файл " + quoted(path), errno);
    if (::fstat(fd.get(), &st) != 0)
        throwSystem("Не удалось прочитать файл " + quoted(path), errno);
    if (!S_ISREG(st.st_mode))
        throw FileError("Не удалось прочитать файл " + quoted(path) + ": " + notARegularFile(st.st_mode), EINVAL);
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
    const std::filesystem::path folder = folderOf(target);
    removeStaleTemporaries(folder);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    const std::string writeFailure = "Не удалось записать файл " + quoted(target);
    if (exists && !S_ISREG(existing.st_mode))
        throw FileError(writeFailure + ": " + notARegularFile(existing.st_mode), EISDIR);
    const bool sharedInode = exists && existing.st_nlink > 1;

    Temporary temporary = createTemporary(folder, writeFailure);
    FdCloser fd(temporary.fd);
    auto fail = [&](const std::string& what, int error) {
        ::unlink(temporary.path.c_str());
        fd.close();
        throwSystem(what, error);
    };

    if (int error = writeAll(fd.get(), bytes))
        fail(writeFailure, error);
    // The temporary is made private; the saved file keeps the old one's permissions.
    if (::fchmod(fd.get(), exists ? (existing.st_mode & 07777) : newFileMode()) != 0)
        fail(writeFailure, errno);
    if (::fsync(fd.get()) != 0)
        fail(writeFailure, errno);

    if (sharedInode) {
        // The complete new bytes take the copy's name (a rename, so the name
        // never stands for a partial copy) and stay until the rewrite is done.
        const std::filesystem::path copy = folder / rewriteCopyName(existing.st_dev, existing.st_ino);
        if (::rename(temporary.path.c_str(), copy.c_str()) != 0)
            fail(writeFailure, errno);
        fd.close();
        if (const int error = syncFolder(folder)) {
            ::unlink(copy.c_str());
            throwSystem(writeFailure, error);
        }
        bool untouched = true;
        try {
            rewriteInPlace(target, bytes, untouched);
        } catch (const FileError& e) {
            if (untouched) {
                ::unlink(copy.c_str());
                throw;
            }
            throw FileError(std::string(e.what()) + "; новое содержимое сохранено в " + quoted(copy)
                                + " и будет дописано при следующем открытии",
                            e.SystemError);
        }
        ::unlink(copy.c_str());
    } else {
        if (::rename(temporary.path.c_str(), target.c_str()) != 0)
            fail("Не удалось заменить файл " + quoted(target), errno);
        fd.close();
    }

    if (const int error = syncFolder(folder))
        throwSystem("Файл " + quoted(target) + " записан, но папку " + quoted(folder) + " не удалось сбросить на диск",
                    error);
}

} // namespace velmar
