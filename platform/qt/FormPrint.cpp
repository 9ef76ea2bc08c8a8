#include "platform/qt/FormPrint.h"

#include "platform/form/FormLayout.h"
#include "platform/qt/FormRenderer.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <QMap>
#include <stdexcept>

namespace velmar {
namespace {

// The form is drawn on the whole A4 sheet, portrait.
void preparePrinter(QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

class TFormPrint : public TFormPrintComponent {
public:
    explicit TFormPrint(TPdfFileQuestion askPdfName) : askPdfName_(std::move(askPdfName)) {}

    void SetPrintTiffParam(const QString& name, const QString& value) override { parameters_[name] = value; }
    void SetPrintTiffFolder(const QString& folder) override { folder_ = folder; }

    void PreviewData(const std::string& xmlText, QWidget* owner) override {
        PreviewFormDocument(layout(xmlText), owner, QStringLiteral("Просмотр декларации"),
                            QStringLiteral("Налоговая декларация"), askPdfName_);
    }

    void PrintData(const std::string& xmlText, const QString&, QPrinter& printer, int) override {
        const form::FormDocument document = layout(xmlText);
        preparePrinter(printer);
        if (!PaintFormDocument(printer, document))
            throw std::runtime_error("Не удалось начать печать на принтере \"" + printer.printerName().toStdString() +
                                     "\"");
    }

    void SavePdf(const std::string& xmlText, const QString& path) override { WriteFormPdf(layout(xmlText), path); }

private:
    form::FormDocument layout(const std::string& xmlText) const {
        form::FormOptions options;
        options.recipientName = parameters_.value(QString::fromUtf8(kRecipientParameter)).toStdString();
        return form::LayoutForm(xmlText, options);
    }

    TPdfFileQuestion askPdfName_;
    QMap<QString, QString> parameters_;
    QString folder_; // our renderer needs no files of its own beside the program
};

} // namespace

void PreviewFormDocument(const form::FormDocument& document, QWidget* owner, const QString& title,
                         const QString& pdfTitle, const TPdfFileQuestion& askPdfName) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { PaintFormDocument(*target, document); });
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Сохранить в PDF"));
        save->setObjectName(QStringLiteral("SavePdf"));
        QObject::connect(save, &QAction::triggered, &dialog, [&askPdfName, &dialog, &document, &pdfTitle] {
            const QString path = askPdfName ? askPdfName(&dialog) : AskPdfFileName(&dialog);
            if (path.isEmpty())
                return;
            try {
                WriteFormPdf(document, path, pdfTitle);
            } catch (const std::exception& e) {
                QMessageBox::critical(&dialog, QStringLiteral("Velmar 2015"), QString::fromStdString(e.what()));
            }
        });
    }
    dialog.exec();
}

QString AskPdfFileName(QWidget* parent) {
    QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить в PDF"), QString(),
                                                QStringLiteral("Файлы PDF (*.pdf)"));
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QLatin1String(".pdf");
    return name;
}

std::unique_ptr<TFormPrintComponent> CreateFormPrintComponent(TPdfFileQuestion askPdfName) {
    if (QFontDatabase::families().isEmpty())
        throw std::runtime_error("нет ни одного шрифта, которым можно нарисовать бланк декларации");
    if (!askPdfName)
        askPdfName = AskPdfFileName;
    return std::make_unique<TFormPrint>(std::move(askPdfName));
}

} // namespace velmar
