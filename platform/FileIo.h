#pragma once
// Whole-file reading with a size guard, and the one safe save of the program:
// the bytes go to a temporary file in the same folder, are flushed to disk and
// renamed over the target, and the folder is flushed too, so a reader never
// sees a half-written file and a crash never loses the old one.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace velmar {

class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, int systemError = 0)
        : std::runtime_error(message), SystemError(systemError) {}
    // The errno of the failing call, 0 when the failure was not the system's.
    int SystemError = 0;
};

// The system's reason for `error` (an errno value) in Russian, for messages
// that name a file and say why it could not be read or written.
std::string systemReason(int error);

// What a name given as a file is when it is not a regular file ("это папка",
// "это именованный канал", ...), or empty for a regular file.
std::string notARegularFile(mode_t mode);

// Classifier files are a few megabytes; anything far larger is not one of them
// and is refused before it is read into memory.
inline constexpr std::size_t kMaxReadFileBytes = 256u * 1024u * 1024u;

// Reads the whole file. Throws FileError naming the file when it cannot be
// opened or read, is not a regular file (a folder, a FIFO or a device is
// refused at once, never waited on) or is larger than `maxBytes`.
std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadFileBytes);

// Writes `bytes` to `target` through a temporary file and a rename.
// - A symbolic link is followed: the file it points to gets the bytes and the
//   link stays a link.
// - A file with several hard links is rewritten in its own inode, so every
//   name keeps it. The complete new bytes are first put on disk beside it
//   under a name made from the inode, and the room for them is reserved, so a
//   full disk fails before the first byte of the old file changes; a rewrite
//   cut short (a crash, a kill) is completed from that copy by the next read
//   (finishInterruptedRewrite).
// - An existing file keeps its permissions; a new one gets 0666 less the umask.
// - The temporary's name has a fixed length, so any name the folder accepts
//   can be saved.
// - Temporaries of this program's own naming that a killed save left in the
//   folder are removed; nothing else is ever touched (see removeStaleTemporaries).
// On any failure before the rename the temporary is removed, `target` is left
// as it was, and FileError is thrown with the file, the step and the system's
// reason. A failed flush of the folder after the rename is reported too: the
// new file is in place but may not survive a power loss.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

// The file a save of `path` writes: `path` with every symbolic link resolved
// (the last component may not exist yet).
std::filesystem::path saveTargetOf(const std::filesystem::path& path);

// Whether `name` is a temporary of replaceFile's naming: ".velmar~save~",
// twelve letters or digits, "~.tmp". No person names a file so.
bool isOwnTemporaryName(std::string_view name);
// The name of the copy that a rewrite of the file with this device and inode
// keeps beside it until the rewrite is done.
std::string rewriteCopyName(dev_t device, ino_t inode);

// Removes from `folder` the temporaries of our own naming that are provably
// left over: a regular file (never a link), ours, with one name, older than
// this process, and not locked by a save running now (a save holds a lock on
// its temporary). Best effort; returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Completes a rewrite of `path`'s file that was cut short: when its rewrite
// copy lies beside it, the file gets the copy's bytes and the copy goes.
// Returns whether there was one to complete. Throws FileError when the rewrite
// fails again (the copy stays).
bool finishInterruptedRewrite(const std::filesystem::path& path);

namespace detail {
// How replaceFile flushes the folder after the rename (fsync); a test puts in
// one that fails, which no real disk does on demand.
extern int (*gSyncFolder)(int fd);
// How replaceFile writes bytes into a file (pwrite); a test puts in one that
// fails half-way, as a full disk does.
extern ssize_t (*gWriteAt)(int fd, const void* data, std::size_t size, off_t offset);
// How a rewrite in place reserves the room for the new bytes (fallocate
// keeping the size: 0 or the error); a test puts in one that finds the disk full.
extern int (*gReserve)(int fd, off_t offset, off_t length);
} // namespace detail

} // namespace velmar
