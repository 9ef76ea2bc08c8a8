#pragma once
// Reading, writing and saving whole files in the safe-save tests.
#include "platform/FileIo.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmar::test {

inline std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The message of a refused save, or nothing when the file was replaced.
inline std::string saveError(const std::filesystem::path& target, const std::string& bytes) {
    try {
        replaceFile(target, bytes);
    } catch (const FileError& e) {
        return e.what();
    }
    return {};
}

} // namespace velmar::test
