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

ExportResult fail(ExportReporter& reporter, const std::string& cause, const char* message) {
    reporter.cause(cause);
    reporter.message(message);
    return ExportResult{ExportResult::Status::Failed, {}, {}};
}

} // namespace

std::string ExportDeclarationXml(const std::filesystem::path& folder, const mTDeclaration& declaration, int16_t mode,
                                 ExportReporter& reporter) {
    const ExportResult result = exportDeclaration(folder, declaration, mode, reporter);
    return result.ok() ? result.value : kExportError;
}

std::string ExportDeclarationXml(const std::filesystem::path& folder, const mTDeclaration& declaration, int16_t mode,
                                 ExportReporter& reporter, const ComputeStep& compute) {
    const ExportResult result = exportDeclaration(folder, declaration, mode, reporter, compute);
    return result.ok() ? result.value : kExportError;
}

ExportResult exportDeclaration(const std::filesystem::path& folder, const mTDeclaration& declaration, int16_t mode,
                               ExportReporter& reporter) {
    return exportDeclaration(folder, declaration, mode, reporter,
                             [](mTDeclaration& work, kTSvodSum& svod) { svod.Compute(work); });
}

ExportResult exportDeclaration(const std::filesystem::path& folder, const mTDeclaration& declaration, int16_t mode,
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
            return ExportResult{ExportResult::Status::Done, document.toCp1251Text(), {}};
        const std::string name = MakeFileId(work, stamp) + ".xml";
        document.saveCp1251(folder / name);
        return ExportResult{ExportResult::Status::Done, name, {}};
    } catch (const FileError& e) {
        // Not the program's fault: the folder or the disk refused the file.
        // The user is told which file and why, and can choose another folder.
        reporter.message(e.what());
        return ExportResult{ExportResult::Status::FileNotSaved, {}, e.what()};
    } catch (const std::exception& e) {
        return fail(reporter, e.what(), kExportFailedMessage);
    } catch (...) {
        return fail(reporter, "неизвестная ошибка", kExportFailedMessage);
    }
}

} // namespace velmar
