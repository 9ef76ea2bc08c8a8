// velmar-cli pdf FILE OUT.pdf [--no-check]: the paper form of the return as an
// A4 PDF, the same pages the program previews and prints. Needs no display.
#include "cli/CheckSupport.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ExportSupport.h"
#include "cli/HeadlessApplication.h"
#include "export/ExportDeclarationXml.h"
#include "export/PrintText.h"
#include "platform/FileIo.h"
#include "form/FormLayout.h"
#include "render/FormRenderer.h"

#include <future>
#include <iostream>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velmar::cli {
namespace {

// The PDF writer builds every page in a buffer that grows and is freed again;
// with the allocator's defaults each page maps and unmaps fresh memory, which
// costs a fifth of the time of a long return.
void keepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

// The form, read and counted (its pages are laid out as they are drawn), or
// nothing when the check or the export said why not.
std::unique_ptr<form::FormLayout> layoutReturn(const std::string& input, bool check) {
    // The return's own file, or an XML file of a return as it was exported.
    const std::string bytes = readFileBytes(input);
    if (looksLikeXml(bytes))
        return std::make_unique<form::FormLayout>(xmlForReading(bytes));
    auto declaration = loadReturn(input);
    // Only a return that passes the check is printed, as in the program.
    if (check) {
        if (auto problem = firstCheckProblem(*declaration)) {
            std::cerr << findingLine(*problem) << "\n";
            return nullptr;
        }
    }
    StderrReporter reporter;
    const ExportResult exported = exportDeclaration({}, *declaration, kExportText, reporter);
    if (!exported.ok())
        return nullptr;
    form::FormOptions options;
    options.recipientName = RecipientOfficeName(*declaration);
    return std::make_unique<form::FormLayout>(exported.value, options);
}

int runPdf(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args, {"--no-check"});
    if (parsed.positional.size() != 2)
        throw UsageError("a return and the PDF file to write expected");
    keepFreedMemory();
    // The return is read and laid out while the GUI application starts (its
    // fonts take a while); neither needs the other until the drawing.
    auto pages = std::async(std::launch::async, layoutReturn, parsed.positional[0], !parsed.has("--no-check"));
    auto app = headlessApplication();
    const std::unique_ptr<form::FormLayout> document = pages.get();
    if (!document)
        return 1;
    WriteFormPdf(*document, QString::fromStdString(parsed.positional[1]));
    return 0;
}

Registrar registrar({"pdf", "pdf FILE OUT.pdf [--no-check]",
                     "check the return and write its paper form as an A4 PDF (FILE may also be its XML file)",
                     runPdf});

} // namespace
} // namespace velmar::cli
