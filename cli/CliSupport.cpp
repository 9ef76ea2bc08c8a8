#include "cli/CliSupport.h"

#include "cli/Commands.h"
#include "model/Json.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmar::cli {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

std::unique_ptr<mTDeclaration> loadReturn(const std::string& path) {
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const FileError& e) {
        throw std::runtime_error(std::string(stgmsg::kReadFile) + path + ": "
                                 + (e.SystemError ? std::strerror(e.SystemError) : e.what()));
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

} // namespace velmar::cli
