#pragma once
// The dictionary files, loaded once at start-up: the tax-office directory and
// the countries become the pick-list dialogs the main window keeps for the
// whole run. Each file is optional: without it the feature that needs it stays
// unavailable.
#include "dicts/DictionaryFiles.h"
#include "pages/ImputOkv.h"
#include "pages/InputCurrencyCode.h"
#include "pages/PageServices.h"

#include <QStringList>

#include <memory>

namespace velmar {

struct TLoadedDictionaries {
    std::unique_ptr<TCodeDirectory> inspections; // "InspectionNumbers.xml"
    std::unique_ptr<TCodeDirectory> countries;   // "Oksm.xml"
    std::unique_ptr<TCodeDirectory> okved;       // "Sp_OKVED2.xml"
    std::unique_ptr<TCurrencyDirectory> currencies; // "CurrencyRates.xml"
    // Messages about files that exist but could not be read; the program goes
    // on without them.
    QStringList problems;
};

// `askShortOkved` is the question the economic-activity chooser asks about a
// code of three characters or fewer.
TLoadedDictionaries LoadDictionaries(const DictionaryFolders& folders, TFormOKVED::ShortCodeQuestion askShortOkved);

// Opens the tax-office classifier import over `parent`; afterwards the
// directory found in `folders` (the one just imported, or nothing), and the
// problems met reading it.
std::unique_ptr<TCodeDirectory> ImportInspectionDirectory(QWidget* parent, const DictionaryFolders& folders,
                                                          QStringList& problems);

// Shown when the tax-office directory is there but cannot be read: its names
// need the Russian system settings.
QString InspectionDirectoryProblem(const QString& detail);

// Shown when the tax-office directory imported into the user's folder cannot
// be read: names the file and the reason.
QString ImportedInspectionDirectoryProblem(const QString& path, const QString& detail);

// The address of the support line named in that message.
inline constexpr const char* kSupportEmail = "support@velmar.example";

} // namespace velmar
