#pragma once
// "Просмотр", "Печать" and "Сохранить в PDF": the return checked once more,
// its XML text built, and the form-printing component told what to show or
// print. The main window has checked the return and disabled itself before;
// nothing here throws, so the window always gets control back.
#include "app/DocumentSeams.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace velmar {

class TFormPrintComponent;

// The questions and messages of printing, behind one interface so that the
// tests answer them.
class TPrintDialogs {
public:
    virtual ~TPrintDialogs() = default;
    // The print dialog on `printer` (printer, copies); false when cancelled.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // The PDF file to write, or empty when cancelled; the dialog proposes
    // `proposed` (a name, or a path).
    virtual QString PdfFileName(QWidget* parent, const QString& proposed) = 0;
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
};

class TQtPrintDialogs : public TPrintDialogs {
public:
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    QString PdfFileName(QWidget* parent, const QString& proposed) override;
    void ShowError(QWidget* parent, const QString& text) override;
};

struct TPrintFlowServices {
    QWidget* window = nullptr;                      // owner of the dialogs and the preview
    std::function<uint16_t()> check;                // the whole-return check; 0 when it passes
    TPrintDialogs* dialogs = nullptr;
    // Creates the component; throws when it cannot start.
    std::function<std::unique_ptr<TFormPrintComponent>()> createComponent;
    // The XML text of the return in the file's encoding, or "ERROR" after the
    // export has shown its message.
    std::function<std::string(const mTDeclaration&)> exportText;
    QString programFolder;                          // with a trailing separator
    // What the PDF dialog proposes for the return; none: nothing.
    std::function<QString(const mTDeclaration&)> proposedPdfName;
};

// Shown when the component cannot be created.
QString PrintModuleMissingMessage(const QString& reason);

class TPrintFlow : public TDeclarationPrinter {
public:
    explicit TPrintFlow(TPrintFlowServices services);
    void Preview(const mTDeclaration& declaration) override;
    void Print(const mTDeclaration& declaration) override;
    void SavePdf(const mTDeclaration& declaration) override;
    // The name the PDF dialogs propose while a command runs (the preview's
    // "Сохранить в PDF" asks through the component).
    QString ProposedPdfName() const { return proposed_; }

private:
    enum class Kind { Preview, Print, Pdf };
    void run(Kind kind, const mTDeclaration& declaration);
    TPrintFlowServices services_;
    QString proposed_;
};

// The flow as the program uses it: the real dialogs, our renderer, the
// library's export with its messages in message boxes.
std::unique_ptr<TPrintFlow> MakePrintFlow(QWidget* window, std::function<uint16_t()> check,
                                          TPrintDialogs* dialogs = nullptr,
                                          std::function<QString(const mTDeclaration&)> proposedPdfName = {});

} // namespace velmar
