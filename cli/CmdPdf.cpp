// velmar-cli pdf FILE OUT.pdf [--no-check]: the paper form of the return as an
// A4 PDF, the same pages the program previews and prints. Needs no display.
#include "cli/CheckSupport.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ExportSupport.h"
#include "export/ExportDeclarationXml.h"
#include "export/PrintText.h"
#include "platform/FileIo.h"
#include "platform/form/FormLayout.h"
#include "platform/qt/FormRenderer.h"

#include <QGuiApplication>

#include <iostream>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velmar::cli {
namespace {

// Fonts and the PDF writer need a GUI application; the offscreen platform
// gives one without a display.
std::unique_ptr<QGuiApplication> headlessApplication() {
    if (QGuiApplication::instance())
        return nullptr;
    static int argc = 3;
    static char name[] = "velmar-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The PDF writer builds every page in a buffer that grows and is freed again;
// with the allocator's defaults each page maps and unmaps fresh memory, which
// costs a fifth of the time of a long return.
void keepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

bool looksLikeXml(const std::string& bytes) {
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string::npos && bytes[first] == '<';
}

int runPdf(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args, {"--no-check"});
    if (parsed.positional.size() != 2)
        throw UsageError("a return and the PDF file to write expected");
    const std::string& input = parsed.positional[0];

    // The return's own file, or an XML file of a return as it was exported.
    std::string text;
    form::FormOptions options;
    const std::string bytes = readFileBytes(input);
    if (looksLikeXml(bytes)) {
        text = bytes;
    } else {
        auto declaration = loadReturn(input);
        // Only a return that passes the check is printed, as in the program.
        if (!parsed.has("--no-check")) {
            if (auto problem = firstCheckProblem(*declaration)) {
                std::cerr << findingLine(*problem) << "\n";
                return 1;
            }
        }
        StderrReporter reporter;
        text = ExportDeclarationXml({}, *declaration, kExportText, reporter);
        if (text == kExportError)
            return 1;
        options.recipientName = RecipientOfficeName(*declaration);
    }
    const form::FormDocument document = form::LayoutForm(text, options);
    auto app = headlessApplication();
    keepFreedMemory();
    WriteFormPdf(document, QString::fromStdString(parsed.positional[1]));
    return 0;
}

Registrar registrar({"pdf", "pdf FILE OUT.pdf [--no-check]",
                     "check the return and write its paper form as an A4 PDF (FILE may also be its XML file)",
                     runPdf});

} // namespace
} // namespace velmar::cli
