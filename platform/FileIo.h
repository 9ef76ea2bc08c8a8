#pragma once
// Whole-file reading with a size guard, and the one safe save of the program:
// the bytes go to a temporary file in the same folder, are flushed to disk and
// renamed over the target, and the folder is flushed too, so a reader never
// sees a half-written file and a crash never loses the old one.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmar {

class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, int systemError = 0)
        : std::runtime_error(message), SystemError(systemError) {}
    // The errno of the failing call, 0 when the failure was not the system's.
    int SystemError = 0;
};

// Classifier files are a few megabytes; anything far larger is not one of them
// and is refused before it is read into memory.
inline constexpr std::size_t kMaxReadFileBytes = 256u * 1024u * 1024u;

// Reads the whole file. Throws FileError naming the file when it cannot be
// opened or read, or is larger than `maxBytes`.
std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadFileBytes);

// Writes `bytes` to `target` through a temporary file and a rename.
// - A symbolic link is followed: the file it points to gets the bytes and the
//   link stays a link. A file with several hard links is rewritten in place
//   (after the new bytes are safely on disk beside it), so every name keeps it.
// - An existing file keeps its permissions; a new one gets 0666 less the umask.
// - Temporaries of our own naming left beside the target by a save that was
//   killed before this process started are removed.
// On any failure before the rename the temporary is removed, `target` is left
// as it was, and FileError is thrown with the file, the step and the system's
// reason. A failed flush of the folder after the rename is reported too: the
// new file is in place but may not survive a power loss.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

// The file a save of `path` writes: `path` with every symbolic link resolved
// (the last component may not exist yet).
std::filesystem::path saveTargetOf(const std::filesystem::path& path);

// Whether `name` is a temporary that replaceFile (or an earlier version of the
// program) makes for a target named `targetName`.
bool isOwnTemporaryName(std::string_view name, std::string_view targetName);
// The target a temporary of our naming was made for, or nothing for any other name.
std::optional<std::string> targetOfTemporaryName(std::string_view name);

// Removes from `folder` our own temporaries, left by a save killed before this
// process started, whose target `isTarget` accepts. For files written under a
// new name each time (the export's), which replaceFile never sweeps itself.
void removeStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view targetName)>& isTarget);

namespace detail {
// How replaceFile flushes the folder after the rename (fsync); a test puts in
// one that fails, which no real disk does on demand.
extern int (*gSyncFolder)(int fd);
} // namespace detail

} // namespace velmar
