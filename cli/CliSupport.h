#pragma once
#include "model/DeclClasses.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::cli {

// A return from a container file of any year or from a JSON file, told apart
// by the first non-blank byte ("{" for JSON).
std::unique_ptr<mTDeclaration> loadReturn(const std::string& path);

// The XML text of a return (Windows-1251, as the export makes it) in UTF-8,
// its declaration naming UTF-8: the printed declaration matches the bytes.
std::string utf8XmlText(std::string_view cp1251Text);

// XML bytes as the form reader takes them: a UTF-8 byte-order mark is dropped
// and the declaration names UTF-8, and a text declared as windows-1251 whose
// bytes are UTF-8 (as printed by earlier versions of `xml`) is read as UTF-8.
// Windows-1251 text and UTF-16 with its mark pass unchanged.
std::string xmlForReading(std::string bytes);
// Whether `bytes` hold XML text rather than a container file: "<" first,
// after blanks and a byte-order mark.
bool looksLikeXml(std::string_view bytes);

// An error as one line of stderr: storage messages may hold a carriage return.
std::string oneLine(std::string text);

// A dictionary file the program reads ("Oksm.xml", "CurrencyRates.xml"): the
// user's data folder first, then beside the program. None when there is none.
std::optional<std::filesystem::path> programDictionary(std::string_view fileName);

// Splits `args` into positional arguments and the flags named in `flags`
// ("--write-back" takes a value when listed in `valued`).
struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    bool has(const std::string& flag) const;
    std::string value(const std::string& flag) const;
};
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                     const std::vector<std::string>& valued = {});

} // namespace velmar::cli
