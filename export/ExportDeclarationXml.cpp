#include "export/ExportDeclarationXml.h"

#include "compute/ComputeOnCopy.h"
#include "export/DeclarationDocument.h"
#include "export/ExportError.h"
#include "platform/FileIo.h"
#include "platform/Guid.h"

namespace velmar {

namespace {

ExportStamp newStamp() {
    auto date = decodeDate(today());
    if (!date)
        throw ExportError("Не удалось определить текущую дату");
    const std::string guid = NewGuidText();
    // The registry form without its braces.
    return ExportStamp{*date, guid.substr(1, 36)};
}

std::string fail(ExportReporter& reporter, const std::string& cause, const char* message) {
    reporter.cause(cause);
    reporter.message(message);
    return kExportError;
}

} // namespace

std::string ExportDeclarationXml(const std::filesystem::path& folder, const mTDeclaration& declaration, int16_t mode,
                                 ExportReporter& reporter) {
    return ExportDeclarationXml(folder, declaration, mode, reporter,
                                [](mTDeclaration& work, kTSvodSum& svod) { svod.Compute(work); });
}

std::string ExportDeclarationXml(const std::filesystem::path& folder, const mTDeclaration& declaration, int16_t mode,
                                 ExportReporter& reporter, const ComputeStep& compute) {
    ComputedCopy computed;
    try {
        computed = ComputeOnCopy(declaration, [&](mTDeclaration& work, kTSvodSum& svod) {
            compute(work, svod);
            return true;
        });
    } catch (const std::exception& e) {
        // A fault of the computation itself: still a message, never a file.
        return fail(reporter, e.what(), kComputationFailedMessage);
    } catch (...) {
        return fail(reporter, "неизвестная ошибка", kComputationFailedMessage);
    }
    if (computed.refused())
        return fail(reporter, computed.refusal, kComputationFailedMessage);
    const mTDeclaration& work = *computed.work;
    const kTSvodSum& svod = computed.svod;

    try {
        const ExportStamp stamp = newStamp();
        XmlDocument document = BuildDeclarationDocument(work, svod, stamp);
        if (mode != kExportSaveFile)
            return document.toCp1251Text();
        const std::string name = MakeFileId(work, stamp) + ".xml";
        // Each export has a name of its own, so a killed one's temporary would
        // never be swept by a later save of the same name: sweep them all here.
        removeStaleTemporaries(folder, IsExportFileName);
        document.saveCp1251(folder / name);
        return name;
    } catch (const std::exception& e) {
        return fail(reporter, e.what(), kExportFailedMessage);
    } catch (...) {
        return fail(reporter, "неизвестная ошибка", kExportFailedMessage);
    }
}

} // namespace velmar
