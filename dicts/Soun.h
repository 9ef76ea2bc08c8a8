#pragma once
// Import of the tax-office classifier "soun1.dbf" (dBASE, office names in the
// DOS Cyrillic code page) into the directory "InspectionNumbers.xml", and the
// texts of the import dialog.
#include "dicts/CodeList.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// The record as the classifier publishes it; a file with any other record
// length or field layout is refused rather than misread.
inline constexpr std::size_t kSounRecordLength = 1194;
inline constexpr std::size_t kSounHeaderLength = 32;
inline constexpr std::size_t kSounCodeOffset = 1, kSounCodeLength = 4;
inline constexpr std::size_t kSounClosedOffset = 7, kSounClosedLength = 30;   // must be blank
inline constexpr std::size_t kSounNameOffset = 161, kSounNameLength = 250;
inline constexpr std::size_t kSounActiveOffset = 411, kSounActiveLength = 1;  // must be "1"
inline constexpr std::size_t kSounEndOffset = 934, kSounEndLength = 10;       // must be blank

// The offices the directory lists, in file order, from the bytes of the
// classifier file. `sourceName` names the file in messages. Throws DictError
// for a header that is not the classifier's and, with the message
// "Error read file:<sourceName>", for a file that ends inside a record.
std::vector<CodeName> readSounOffices(std::string_view dbf, std::string_view sourceName);

// Reads `source` and writes the directory to `target` (creating its folder)
// through a temporary file and a rename, so that a failed import leaves the
// previous directory as it was. The root carries `version` and `date`.
// Returns the number of offices written; throws DictError on any failure.
std::size_t importSoun(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::string_view version, std::string_view date);

// What the import dialog passes as the version of the directory it writes.
inline constexpr std::string_view kSounDirectoryVersion = "00";

} // namespace velmar
