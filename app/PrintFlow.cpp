#include "app/PrintFlow.h"

#include "export/ExportDeclarationXml.h"
#include "export/PrintText.h"
#include "app/FormPrint.h"
#include "platform/qt/ProgramFolder.h"

#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace velmar {

bool TQtPrintDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString TQtPrintDialogs::PdfFileName(QWidget* parent, const QString& proposed) {
    return AskPdfFileName(parent, proposed);
}

void TQtPrintDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Velmar 2015"), text);
}

QString PrintModuleMissingMessage(const QString& reason) {
    return QStringLiteral("Не найден модуль печати: %1").arg(reason);
}

TPrintFlow::TPrintFlow(TPrintFlowServices services) : services_(std::move(services)) {}

void TPrintFlow::Preview(const mTDeclaration& declaration) { run(Kind::Preview, declaration); }
void TPrintFlow::Print(const mTDeclaration& declaration) { run(Kind::Print, declaration); }
void TPrintFlow::SavePdf(const mTDeclaration& declaration) { run(Kind::Pdf, declaration); }

void TPrintFlow::run(Kind kind, const mTDeclaration& declaration) {
    QWidget* window = services_.window;
    auto fail = [&](const QString& text) { services_.dialogs->ShowError(window, text); };
    proposed_ = services_.proposedPdfName ? services_.proposedPdfName(declaration) : QString();
    try {
        if (services_.check() != 0)
            return;
        std::unique_ptr<TFormPrintComponent> component;
        try {
            component = services_.createComponent();
        } catch (const std::exception& e) {
            fail(PrintModuleMissingMessage(QString::fromStdString(e.what())));
            return;
        }
        component->SetPrintTiffParam(QString::fromUtf8(kRecipientParameter),
                                     QString::fromStdString(RecipientOfficeName(declaration)));
        component->SetPrintTiffFolder(services_.programFolder);
        const std::string text = services_.exportText(declaration);
        if (text == kExportError)
            return;
        switch (kind) {
        case Kind::Preview:
            if (const TFormResult shown = component->PreviewData(text, window); !shown.ok())
                fail(shown.error);
            return;
        case Kind::Pdf: {
            const QString path = services_.dialogs->PdfFileName(window, proposed_);
            if (path.isEmpty())
                return;
            if (const TFormResult written = component->SavePdf(text, path); !written.ok())
                fail(written.error);
            return;
        }
        case Kind::Print: {
            QPrinter printer(QPrinter::HighResolution);
            if (!services_.dialogs->ChoosePrinter(window, printer))
                return;
            // We send the copies one by one; a printer left asking for N
            // copies of each would give N x N.
            const int copies = printer.copyCount();
            printer.setCopyCount(1);
            for (int copy = 0; copy < copies; ++copy) {
                // A copy that failed stops the rest: the user is told once.
                if (const TFormResult printed = component->PrintData(text, printer); !printed.ok()) {
                    fail(printed.error);
                    return;
                }
            }
            return;
        }
        }
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
    } catch (...) {
        fail(QStringLiteral("Неизвестная ошибка печати"));
    }
}

std::unique_ptr<TPrintFlow> MakePrintFlow(QWidget* window, std::function<uint16_t()> check, TPrintDialogs* dialogs,
                                          std::function<QString(const mTDeclaration&)> proposedPdfName) {
    static TQtPrintDialogs qtDialogs;
    TPrintFlowServices services;
    services.window = window;
    services.check = std::move(check);
    services.dialogs = dialogs ? dialogs : &qtDialogs;
    TPrintDialogs* shown = services.dialogs;
    services.proposedPdfName = std::move(proposedPdfName);
    // The flow is made below; the component asks it for the proposal when its
    // preview saves a PDF.
    auto flow = std::make_shared<TPrintFlow*>(nullptr);
    services.createComponent = [shown, flow] {
        return CreateFormPrintComponent([shown, flow](QWidget* parent) {
            return shown->PdfFileName(parent, *flow ? (*flow)->ProposedPdfName() : QString());
        });
    };
    services.exportText = [window, shown](const mTDeclaration& declaration) {
        struct Reporter : ExportReporter {
            QWidget* window;
            TPrintDialogs* dialogs;
            void message(const std::string& text) override { dialogs->ShowError(window, QString::fromStdString(text)); }
        } reporter;
        reporter.window = window;
        reporter.dialogs = shown;
        return ExportDeclarationXml(std::filesystem::path(QFile::encodeName(ProgramFolder()).toStdString()),
                                    declaration, kExportText, reporter);
    };
    services.programFolder = ProgramFolder();
    auto made = std::make_unique<TPrintFlow>(std::move(services));
    *flow = made.get();
    return made;
}

} // namespace velmar
