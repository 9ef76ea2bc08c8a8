#pragma once
// The program's help: Russian HTML pages in a "help" folder among the data
// folders (the user's data folder, beside the program, ../share/velmar),
// shown in a window of the program with contents and search.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmar {

// The help file's name as the missing-help message gives it.
inline constexpr const char* kHelpFileName = "Velm2015.chm";
inline constexpr const char* kHelpFolderName = "help";
// The contents: one line per page, "file|title", two blanks of indent per level.
inline constexpr const char* kHelpContentsFile = "contents.txt";
inline constexpr const char* kHelpStartTopic = "index.html";
inline constexpr const char* kHelpTaxOfficesTopic = "tax-offices.html";

// Path of a help page in the first data folder whose help folder has it;
// empty when there is none (an installation without help).
QString HelpTopicPath(const QString& topic, const QStringList& dataFolders);
QString HelpTopicPath(const QString& topic);

// The help's start page among the data folders; empty when it is missing.
QString HelpFilePath();

// Shows a help page (the path of one) in the help window, opening the window
// if needed; false when the page cannot be read.
bool OpenHelpFile(const QString& path);

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // `folder` holds the pages and the contents file.
    explicit THelpWindow(const QString& folder, QWidget* parent = nullptr);

    bool ShowPage(const QString& fileName);
    QString CurrentPage() const; // file name of the page shown
    const QString& Folder() const { return folder_; }
    // Filters the contents to the pages holding the text; the pages found.
    QStringList Search(const QString& text);

private:
    void loadContents();
    void selectCurrent();

    QString folder_;
    QLineEdit* search_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QStringList pageFiles_;
    QStringList pageTexts_; // plain text of each page, for the search
};

// The help window now open, or nullptr.
THelpWindow* HelpWindow();

} // namespace velmar
