#include "app/FormPrint.h"

#include "form/FormLayout.h"
#include "render/FormRenderer.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <QMap>
#include <stdexcept>

namespace velmar {
namespace {

// A failure of the layout or of the output becomes the result's message.
template <class Operation>
TFormResult attempt(Operation&& operation) {
    try {
        return operation();
    } catch (const std::exception& e) {
        return TFormResult::Failed(QString::fromStdString(e.what()));
    }
}

// The form is drawn on the whole A4 sheet, portrait.
void preparePrinter(QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// The print preview of laid-out pages (the form, or a page set drawn like it),
// from which they are printed or, through "Сохранить в PDF", saved.
template <class Pages>
void previewPages(const Pages& document, QWidget* owner, const QString& title, const QString& pdfTitle,
                  const TPdfFileQuestion& askPdfName) {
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
    // The whole sheet in sight, in a window as large as the program's:
    // the dialog's own start (a small window, fitted to the width) showed
    // a strip of the first page.
    const QWidget* frame = owner ? owner->window() : nullptr;
    dialog.resize(frame && frame->width() >= 900 ? frame->size() : QSize(900, 700));
    if (auto* fitPage = dialog.findChild<QAction*>(QStringLiteral("fitPageAction")))
        fitPage->trigger();
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        preview->fitInView();
    dialog.exec();
}

class TFormPrint : public TFormPrintComponent {
public:
    explicit TFormPrint(TPdfFileQuestion askPdfName) : askPdfName_(std::move(askPdfName)) {}

    void SetPrintTiffParam(const QString& name, const QString& value) override { parameters_[name] = value; }
    void SetPrintTiffFolder(const QString& folder) override { folder_ = folder; }

    TFormResult PreviewData(const std::string& xmlText, QWidget* owner) override {
        return attempt([&] {
            const std::unique_ptr<form::FormLayout> document = layout(xmlText);
            previewPages(*document, owner, QStringLiteral("Просмотр декларации"),
                         QStringLiteral("Налоговая декларация"), askPdfName_);
            return TFormResult::Drawn(document->pageCount());
        });
    }

    TFormResult PrintData(const std::string& xmlText, QPrinter& printer) override {
        return attempt([&] {
            const std::unique_ptr<form::FormLayout> document = layout(xmlText);
            preparePrinter(printer);
            if (!PaintFormDocument(printer, *document))
                return TFormResult::Failed(QStringLiteral("Не удалось начать печать на принтере \"%1\"")
                                               .arg(printer.printerName()));
            return TFormResult::Drawn(document->pageCount());
        });
    }

    TFormResult SavePdf(const std::string& xmlText, const QString& path) override {
        return attempt([&] {
            const std::unique_ptr<form::FormLayout> document = layout(xmlText);
            WriteFormPdf(*document, path);
            return TFormResult::Drawn(document->pageCount());
        });
    }

private:
    // Read and counted; the pages are laid out as they are drawn.
    std::unique_ptr<form::FormLayout> layout(const std::string& xmlText) const {
        form::FormOptions options;
        options.recipientName = parameters_.value(QString::fromUtf8(kRecipientParameter)).toStdString();
        return std::make_unique<form::FormLayout>(xmlText, options);
    }

    TPdfFileQuestion askPdfName_;
    QMap<QString, QString> parameters_;
    QString folder_; // our renderer needs no files of its own beside the program
};

} // namespace

void PreviewFormDocument(const form::FormDocument& document, QWidget* owner, const QString& title,
                         const QString& pdfTitle, const TPdfFileQuestion& askPdfName) {
    previewPages(document, owner, title, pdfTitle, askPdfName);
}

QString AskPdfFileName(QWidget* parent, const QString& proposed) {
    QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить в PDF"), proposed,
                                                QStringLiteral("Файлы PDF (*.pdf)"));
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QLatin1String(".pdf");
    return name;
}

std::unique_ptr<TFormPrintComponent> CreateFormPrintComponent(TPdfFileQuestion askPdfName) {
    if (QFontDatabase::families().isEmpty())
        throw std::runtime_error("нет ни одного шрифта, которым можно нарисовать бланк декларации");
    if (!askPdfName)
        askPdfName = [](QWidget* parent) { return AskPdfFileName(parent); };
    return std::make_unique<TFormPrint>(std::move(askPdfName));
}

} // namespace velmar
