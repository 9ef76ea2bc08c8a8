#include "cli/CliSupport.h"

#include "dicts/DictionaryFiles.h"

#include "cli/Commands.h"
#include "model/Json.h"
#include "platform/CodePage.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace velmar::cli {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

std::unique_ptr<mTDeclaration> loadReturn(const std::string& path) {
    // A folder, a FIFO or a device is refused at once instead of being waited on.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw std::runtime_error(std::string(stgmsg::kReadFile) + path + ": " + notARegularFile(st.st_mode));
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const FileError& e) {
        throw std::runtime_error(std::string(stgmsg::kReadFile) + path + ": "
                                 + (e.SystemError ? systemReason(e.SystemError) : e.what()));
    }
    const size_t first = bytes.find_first_not_of(" \n\r\t\xEF\xBB\xBF");
    if (first != std::string::npos && bytes[first] == '{')
        return DeclarationFromJsonText(bytes);
    auto declaration = std::make_unique<mTDeclaration>();
    try {
        declaration->LoadFromFile(path);
    } catch (const EConvertError&) {
        // A value that does not read back means the file is damaged.
        throw mEBadStorage(stgmsg::kBadFormat, 392);
    }
    return declaration;
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The declaration `<?xml ... ?>` at the start of `text`, or npos-sized nothing.
std::string_view declarationOf(std::string_view text) {
    if (!startsWith(text, "<?xml"))
        return {};
    const size_t end = text.find("?>");
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 2);
}

// The declaration with its encoding named UTF-8 (or given one, when it had none).
std::string withUtf8Declaration(std::string_view text) {
    const std::string_view declaration = declarationOf(text);
    if (declaration.empty())
        return std::string(text);
    std::string rewritten(declaration);
    const size_t at = rewritten.find("encoding=");
    if (at == std::string::npos) {
        rewritten.insert(rewritten.size() - 2, " encoding=\"UTF-8\"");
    } else if (at + 9 < rewritten.size()) {
        const char quote = rewritten[at + 9];
        const size_t close = rewritten.find(quote, at + 10);
        if ((quote == '"' || quote == '\'') && close != std::string::npos)
            rewritten.replace(at, close + 1 - at, "encoding=\"UTF-8\"");
    }
    return rewritten + std::string(text.substr(declaration.size()));
}

bool declaresEncoding(std::string_view text, std::string_view encoding) {
    std::string declaration(declarationOf(text));
    for (char& c : declaration)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return declaration.find("encoding=\"" + std::string(encoding) + "\"") != std::string::npos
        || declaration.find("encoding='" + std::string(encoding) + "'") != std::string::npos;
}

bool isUtf8WithLetters(std::string_view text) {
    const bool nonAscii = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return nonAscii && convertText(text, "UTF-8", "UTF-8").has_value();
}

} // namespace

std::string utf8XmlText(std::string_view cp1251Text) { return withUtf8Declaration(cp1251ToUtf8(cp1251Text)); }

std::string xmlForReading(std::string bytes) {
    if (startsWith(bytes, kUtf8Mark))
        return withUtf8Declaration(std::string_view(bytes).substr(kUtf8Mark.size()));
    if (declaresEncoding(bytes, "windows-1251") && isUtf8WithLetters(bytes))
        return withUtf8Declaration(bytes);
    return bytes;
}

bool looksLikeXml(std::string_view bytes) {
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF"))
        return true; // UTF-16 with its mark; the XML reader takes it as it is
    if (startsWith(bytes, kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

bool ParsedArgs::has(const std::string& flag) const {
    for (const auto& [name, value] : options)
        if (name == flag)
            return true;
    return false;
}

std::string ParsedArgs::value(const std::string& flag) const {
    for (const auto& [name, value] : options)
        if (name == flag)
            return value;
    return {};
}

ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                     const std::vector<std::string>& valued) {
    ParsedArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            bool takesValue = std::find(valued.begin(), valued.end(), arg) != valued.end();
            bool isFlag = std::find(flags.begin(), flags.end(), arg) != flags.end();
            if (!takesValue && !isFlag)
                throw UsageError("unknown option " + arg);
            if (takesValue) {
                if (i + 1 >= args.size())
                    throw UsageError(arg + " needs a value");
                parsed.options.emplace_back(arg, args[++i]);
            } else {
                parsed.options.emplace_back(arg, "");
            }
        } else {
            parsed.positional.push_back(arg);
        }
    }
    return parsed;
}

std::optional<std::filesystem::path> programDictionary(std::string_view fileName) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return locateDictionary(dictionaryFoldersFor(self.parent_path()), fileName);
}

} // namespace velmar::cli
