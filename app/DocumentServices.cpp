#include "app/DocumentServices.h"

#include "check/DeclarationCheck.h"
#include "export/ExportDeclarationXml.h"

#include <QFile>
#include <QStringList>

namespace velmar {
namespace {

QString u8(const std::string& text) { return QString::fromStdString(text); }

class TLibraryChecker : public TDeclarationChecker {
public:
    TCheckOutcome Check(const mTDeclaration& declaration, const TCheckAsk& askAll) override {
        struct Questions : CheckQuestions {
            const TCheckAsk& ask_;
            explicit Questions(const TCheckAsk& ask) : ask_(ask) {}
            int ask(const CheckFinding& finding) override {
                return ask_({u8(finding.title), u8(finding.message), false, false, finding.question, finding.paperOnly});
            }
        } questions(askAll);
        const int32_t result = RunDeclarationCheck(declaration, questions);
        if (result == 0)
            return {};
        if (CheckResultCancelled(result))
            return {TCheckOutcome::Kind::Cancelled, CheckResultPage(result), 0};
        return {TCheckOutcome::Kind::Problem, CheckResultPage(result), CheckResultCode(result)};
    }
};

class TLibraryExporter : public TDeclarationExporter {
public:
    explicit TLibraryExporter(std::function<void(const QString&)> showError) : showError_(std::move(showError)) {}

    TExportOutcome Export(const QString& folder, const mTDeclaration& declaration) override {
        // The messages wait for the result: a refused file is told once, by
        // the command, with what the user can do about it.
        struct Reporter : ExportReporter {
            QStringList messages;
            void message(const std::string& text) override { messages << u8(text); }
        } reporter;
        const std::filesystem::path path(QFile::encodeName(folder).toStdString());
        const ExportResult result = exportDeclaration(path, declaration, kExportSaveFile, reporter);
        switch (result.status) {
        case ExportResult::Status::Done: return {TExportOutcome::Kind::Written, u8(result.value), {}};
        case ExportResult::Status::FileNotSaved: return {TExportOutcome::Kind::FileNotSaved, {}, u8(result.failure)};
        case ExportResult::Status::Failed: break;
        }
        if (showError_)
            for (const QString& message : reporter.messages)
                showError_(message);
        return {TExportOutcome::Kind::Failed, {}, {}};
    }

private:
    std::function<void(const QString&)> showError_;
};

} // namespace

std::unique_ptr<TDeclarationChecker> MakeDeclarationChecker() { return std::make_unique<TLibraryChecker>(); }

std::unique_ptr<TDeclarationExporter> MakeDeclarationExporter(std::function<void(const QString&)> showError) {
    return std::make_unique<TLibraryExporter>(std::move(showError));
}

} // namespace velmar
