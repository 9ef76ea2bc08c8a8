#pragma once
// Decisions of the main window that need no window: titles, the command
// line, the name a save writes, the page-button states, where a problem found
// by the whole-return check is shown, the export's closing message.
#include "app/DocumentSeams.h"
#include "pages/InitialDataRules.h"
#include "pages/PageServices.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velmar {

inline constexpr const char* kProgramTitle = "Velmar 2015";

// "Без имени - Velmar 2015", or the file name without its folder followed by " - Velmar 2015";
// a return with unsaved changes is marked by "*" after its name ("r.vx5* - Velmar 2015").
QString WindowTitle(const QString& documentFileName, bool saved = true);

// The main window's size at its first start: the design size, or less where
// the screen's free area (without task bar) is smaller, with room left for the
// window frame; never below the window's minimum.
QSize StartWindowSize(const QSize& availableScreen, const QSize& minimum);

// The recently opened returns, newest first: `path` moves to the front, a
// second entry of the same file goes, at most kRecentFiles are kept.
inline constexpr int kRecentFiles = 6;
QStringList RememberRecentFile(QStringList recent, const QString& path);
// The caption of a recent file in "Файл": its number (a shortcut key) and name.
QString RecentFileCaption(int index, const QString& path);

// The name the PDF dialog proposes: the taxpayer's surname and the year,
// else the return's own file name, else "Декларация 3-НДФЛ 2015".
QString ProposedPdfName(const QString& surname, const QString& documentFileName, bool estimatedIncome);

// The file named by the program's arguments (without the program itself):
// one or two arguments, the first of which may be "-p" (any case); anything
// else, and a lone "-p", names no file.
QString CommandLineFile(const QStringList& arguments);

// The name a save writes: a return of an earlier year (".vx4" back to ".vx6"
// and ".vxl") is saved as this year's ".vx5", a name without an extension gets
// ".vx5", and any other name is kept as the user typed it.
QString FiveRuleName(const QString& fileName);

// The question before "Сохранить" writes over a file that another program
// changed since it was opened or last saved.
QString ExternalChangeQuestion(const QString& fileName);

// The page buttons a stored return enables: the conditions page's own rule.
TPageButtonStates PageButtonStates(uint8_t incomeKinds, uint8_t returnKind);

// Where the check's page number (a `CheckPage`) leads: a page, and for
// container pages the inner page (-1 for a simple page). nullopt for a number
// no page has.
struct TCheckTarget {
    TPageId page;
    int innerIndex = -1;
    friend bool operator==(const TCheckTarget&, const TCheckTarget&) = default;
};
std::optional<TCheckTarget> CheckTarget(uint16_t pageNumber);

// The caption of the export's folder dialog.
inline constexpr const char* kExportFolderCaption = "Velmar 2015 — выберите папку для файла декларации (xml)";

// The export's folder with its trailing separator.
QString FolderWithSeparator(const QString& folder);
// The message after an export into `folder`; `fileExists` tells whether the
// written file is there.
QString ExportMessage(const QString& folder, const TExportOutcome& outcome, bool fileExists);

// File dialogs: the open dialog offers the files of earlier years too.
QString OpenFileFilter();
QString SaveFileFilter();
inline constexpr const char* kDefaultSuffix = "vx5";

} // namespace velmar
