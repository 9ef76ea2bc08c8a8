// velmar-cli note RETURN OUT.pdf: "Пояснение к расчету", the computation of
// each foreign payment's tax, as an A4 PDF drawn like the paper form.
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/HeadlessApplication.h"
#include "compute/ComputeOnCopy.h"
#include "import/ForeignIncomeNote.h"
#include "render/FormRenderer.h"

#include <stdexcept>

namespace velmar::cli {
namespace {

int runNote(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args, {});
    if (parsed.positional.size() != 2)
        throw UsageError("a return and the PDF file to write expected");
    const std::unique_ptr<mTDeclaration> declaration = loadReturn(parsed.positional[0]);
    const ComputedCopy computed = ComputeOnCopy(*declaration);
    if (computed.refused())
        throw std::runtime_error(computed.refusal);
    const ForeignIncomeNote note = MakeForeignIncomeNote(*declaration, computed.svod);
    if (note.table.rows.empty())
        throw std::runtime_error("В декларации нет доходов от источников за пределами Российской Федерации");
    const form::FormDocument document = form::LayoutExplanation(note.table);
    const auto app = headlessApplication();
    WriteFormPdf(document, QString::fromStdString(parsed.positional[1]), QString::fromUtf8(kForeignIncomeNoteTitle));
    return 0;
}

Registrar registrar({"note", "note RETURN OUT.pdf",
                     "write \"Пояснение к расчету\", the computation of each foreign payment's tax, as an A4 PDF",
                     runNote});

} // namespace
} // namespace velmar::cli
