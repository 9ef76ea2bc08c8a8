#pragma once
// The form-printing component: it is given the XML text of a return and shows
// or prints the paper form. The program's commands speak to it through the
// four operations below, in this order: the recipient's name, the program
// folder, then a preview or one print per copy.
#include "form/FormLayout.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class QPrinter;
class QWidget;

namespace velmar {

inline constexpr const char* kRecipientParameter = "Наименование налогового органа-получателя";

// What one operation of the component did: the pages it drew, or the message
// for the user when it drew nothing.
struct TFormResult {
    int pages = 0;
    QString error; // empty when the operation succeeded

    bool ok() const { return error.isEmpty(); }
    static TFormResult Drawn(int pages) { return {pages, {}}; }
    static TFormResult Failed(QString message) { return {0, std::move(message)}; }
};

class TFormPrintComponent {
public:
    virtual ~TFormPrintComponent() = default;
    // A named print parameter; the one we use is kRecipientParameter.
    virtual void SetPrintTiffParam(const QString& name, const QString& value) = 0;
    // The program's folder (the `PrintTiffFolder` property).
    virtual void SetPrintTiffFolder(const QString& folder) = 0;
    // Shows the form over `owner`; returns when the preview is closed.
    // `xmlText` is the file's own Windows-1251 text.
    virtual TFormResult PreviewData(const std::string& xmlText, QWidget* owner) = 0;
    // Prints one copy on `printer`, configured by the print dialog.
    virtual TFormResult PrintData(const std::string& xmlText, QPrinter& printer) = 0;
    // Writes the form as a PDF file.
    virtual TFormResult SavePdf(const std::string& xmlText, const QString& path) = 0;
};

// Asks for the name of the PDF file to write; empty when cancelled.
using TPdfFileQuestion = std::function<QString(QWidget* parent)>;

// The file dialog for a PDF file, proposing `proposed`; the name ends in ".pdf".
QString AskPdfFileName(QWidget* parent, const QString& proposed = {});

// Shows laid-out pages in the print preview (window caption `title`), from
// which they are printed, with "Сохранить в PDF" asking `askPdfName` (the file
// dialog when empty) and writing a PDF titled `pdfTitle`.
void PreviewFormDocument(const form::FormDocument& document, QWidget* owner, const QString& title,
                         const QString& pdfTitle, const TPdfFileQuestion& askPdfName = {});

// Our own renderer behind the four operations; its preview has "Сохранить в
// PDF", which asks `askPdfName` (the file dialog when none is given). Throws
// std::runtime_error when it cannot start: without any font there is nothing
// to draw the form with.
std::unique_ptr<TFormPrintComponent> CreateFormPrintComponent(TPdfFileQuestion askPdfName = {});

} // namespace velmar
