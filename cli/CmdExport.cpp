// velmar-cli export FILE DIR [--no-check]: the tax authority's XML file of the
// return, written into DIR; prints its full path.
#include "cli/CheckSupport.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ExportSupport.h"
#include "export/ExportDeclarationXml.h"
#include "platform/FileIo.h"

#include <filesystem>
#include <iostream>

namespace velmar::cli {
namespace {

int runExport(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args, {"--no-check"});
    if (parsed.positional.size() != 2)
        throw UsageError("a return and a folder expected");
    auto declaration = loadReturn(parsed.positional[0]);
    const std::filesystem::path folder(parsed.positional[1]);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw std::runtime_error("Папка не найдена: " + folder.string() + (ec ? ": " + systemReason(ec.value()) : ""));

    // Only a return that passes the check is exported, as in the program; what
    // only the printed blank cannot hold does not stop the file.
    if (!parsed.has("--no-check")) {
        if (auto problem = firstCheckProblem(*declaration, true)) {
            std::cerr << findingLine(*problem) << "\n";
            return 1;
        }
    }

    StderrReporter reporter;
    const ExportResult result = exportDeclaration(folder, *declaration, kExportSaveFile, reporter);
    if (!result.ok())
        return 1;
    std::cout << std::filesystem::absolute(folder / result.value, ec).lexically_normal().string() << "\n";
    return 0;
}

Registrar registrar({"export", "export FILE DIR [--no-check]",
                     "write the tax authority's XML file of the return into DIR and print its path", runExport});

} // namespace
} // namespace velmar::cli
