#pragma once
// The commands that need the check, the XML export and the printed form reach
// them through these interfaces; the libraries that provide them plug in here.
// Until one is plugged in, its command says so instead of pretending.
#include "pages/CheckPrompt.h"

#include <QString>

#include <cstdint>

namespace velmar {

class mTDeclaration;

// What the whole-return check ended with.
struct TCheckOutcome {
    enum class Kind {
        Passed,    // nothing found
        Problem,   // the user went to fix the problem on `page`
        Cancelled, // the user answered "Отмена"
    };
    Kind kind = Kind::Passed;
    uint16_t page = 0; // the check's page number (`CheckPage`) of the last problem shown
    uint16_t code = 0; // its problem code
    friend bool operator==(const TCheckOutcome&, const TCheckOutcome&) = default;
};

class TDeclarationChecker {
public:
    virtual ~TDeclarationChecker() = default;
    // Runs the whole-return check, showing problems through `askAll`
    // (`TfmCheckAllError`).
    virtual TCheckOutcome Check(const mTDeclaration& declaration, const TCheckAsk& askAll) = 0;
};

// What the export into a folder ended with.
struct TExportOutcome {
    enum class Kind {
        Written,      // `fileName` (without its folder) was written
        Failed,       // the export failed; its own message has been shown
        FileNotSaved, // the folder or the disk refused the file: `reason` names it and says why
    };
    Kind kind = Kind::Failed;
    QString fileName;
    QString reason;
};

class TDeclarationExporter {
public:
    virtual ~TDeclarationExporter() = default;
    // Writes the XML file into `folder` (which ends with a separator).
    virtual TExportOutcome Export(const QString& folder, const mTDeclaration& declaration) = 0;
};

class TDeclarationPrinter {
public:
    virtual ~TDeclarationPrinter() = default;
    virtual void Preview(const mTDeclaration& declaration) = 0;
    virtual void Print(const mTDeclaration& declaration) = 0;
    virtual void SavePdf(const mTDeclaration& declaration) = 0;
};

} // namespace velmar
