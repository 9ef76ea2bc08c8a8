#pragma once
// The program's only main window: it owns the open return, shows one input
// page at a time and carries the document commands.
#include "app/Document.h"
#include "app/DocumentSeams.h"
#include "app/UserDialogs.h"
#include "dicts/DictionaryFiles.h"
#include "pages/DeclChanged.h"
#include "pages/PageHost.h"
#include "pages/PageServices.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QTimer;
class QGridLayout;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace velmar {

class TCurrencyDirectory;
class TfmTaxCalculation;

class TFormMain : public QMainWindow, public TPageServices, public TDeclChangeSink {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 750;
    static constexpr int kMinimumHeight = 550;
    static constexpr int kScrollWidth = 980;
    static constexpr int kScrollHeight = 650;

    struct Options {
        QStringList arguments;           // the command line without the program
        TUserDialogs* dialogs = nullptr; // nullptr: the real dialogs
        QStringList dataFolders;         // empty: beside the program, then the installed data folder
        QString userFolder;              // empty: the user's data folder (an imported tax-office directory)
    };

    explicit TFormMain(Options options);
    ~TFormMain() override;

    // Document commands.
    void CreateDocExecute();
    void OpenDocExecute();
    void SaveDocExecute();
    void SaveAsDocExecute();
    void PreviewDocExecute();
    void PrintDocExecute();
    void SavePdfDocExecute();
    void ExportDocExecute();
    void CheckDocExecute();
    void HelpExecute();
    void AboutExecute();
    void TaxCalculationExecute();
    void ImportNdfl2DocExecute();
    void ImportBrokerDocExecute();
    void NoteDocExecute();
    void QuitExecute();

    // The whole-return check: 0 nothing found, 1 the user went to fix a
    // problem (its page and control are shown), 2 cancelled or no check.
    // `forFileOnly`: the check before the export, which passes by the
    // questions about the printed blank alone.
    uint16_t CheckDeclaration(bool forFileOnly = false);

    void SetChecker(std::unique_ptr<TDeclarationChecker> checker) { checker_ = std::move(checker); }
    void SetExporter(std::unique_ptr<TDeclarationExporter> exporter) { exporter_ = std::move(exporter); }
    void SetPrinter(std::unique_ptr<TDeclarationPrinter> printer) { printer_ = std::move(printer); }
    void SetInspectionDirectory(std::unique_ptr<TCodeDirectory> directory);

    bool Saved() const { return document_.Saved(); }
    const QString& DocumentFileName() const { return document_.FileName(); }
    mTDeclaration& Declaration() { return document_.Declaration(); }
    TDocument& Document() { return document_; }
    TThinkingFrame* CurrentPage() const { return pages_->CurrentPage(); }
    TPageId CurrentPageId() const { return static_cast<TPageId>(pages_->CurrentId()); }
    QAbstractButton* PageButton(TPageId page) const { return pages_->Button(static_cast<int>(page)); }
    TPageHost& Pages() { return *pages_; }
    bool InspectionDirectoryLoaded() const { return inspections_ != nullptr; }
    bool CountryDirectoryLoaded() const { return countries_ != nullptr; }

    // TPageServices
    bool PageLoading() const override { return pageLoading_; }
    void SetPageLoading(bool loading) override { pageLoading_ = loading; }
    void EnablePageButton(TPageId page, bool enabled) override;
    bool PageButtonEnabled(TPageId page) const override;
    TCodeDirectory* InspectionDirectory() override { return inspections_.get(); }
    void ImportInspectionClassifier() override;
    // Shows the window maximised when it was maximised at the last exit.
    void ShowAsRemembered();
    // "Файл": one of the recently opened returns.
    void OpenRecentFile(const QString& path);
    // What the PDF dialog proposes: a name from the return, in the return's folder.
    QString ProposedPdfPath();
    TCodeDirectory* CountryDirectory() override { return countries_.get(); }
    TCodeDirectory* OkvedDirectory() override { return okved_.get(); }
    TCodeDirectory* CurrencyDirectory() override;
    const CurrencyRates* CurrencyRatesData() const override;
    int AskCheck(const TCheckRequest& request) override;
    bool Confirm(const QString& question) override;
    void Inform(const QString& message) override;
    void ImportCertificates() override;
    void ImportBrokerStatement() override;

    // What the status bar says the return gives now.
    QString TaxFigureText() const;

    // TDeclChangeSink: a control of a page changed the return.
    void DeclChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // No context menu over the tool bar: it would hide the bar behind the
    // back of the "Стандартная панель" setting.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void buildMenus();
    void buildToolBar();
    void buildPageArea();
    void applyShowStdToolbar(bool show);
    void applyTextLabels(bool labels);
    void updateScrollRange();

    // False when the command must stop (Cancel, or the return could not be saved).
    bool AskToSave();
    // Save takes this year's name ("r.vx4" is written as "r.vx5"); Save as
    // writes the name as chosen.
    enum class TNameRule { ThisYear, AsChosen };
    // Stores the page and writes the return; false when nothing was written.
    bool SaveUnderName(const QString& name, TNameRule rule);
    void showNewDocument();
    void showInitialPage();
    void setTitle();
    void setPageButtonStates();
    void showCheckResult(uint16_t pageNumber, uint16_t code);
    // The figure follows every change, a moment after it (typing is not slowed).
    void scheduleTaxFigure();
    void updateTaxFigure();

    TQtDialogs qtDialogs_;
    TUserDialogs* dialogs_;
    QStringList dataFolders_;
    DictionaryFolders dictionaryFolders_;
    bool startMaximised_ = false;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    void listRecentFiles();
    void rememberRecentFile(const QString& path);

    TDocument document_;
    bool pageLoading_ = false;

    std::unique_ptr<TCodeDirectory> inspections_;
    std::unique_ptr<TCodeDirectory> countries_;
    std::unique_ptr<TCodeDirectory> okved_;
    std::unique_ptr<TCurrencyDirectory> currencies_;
    std::unique_ptr<TDeclarationChecker> checker_;
    std::unique_ptr<TDeclarationExporter> exporter_;
    std::unique_ptr<TDeclarationPrinter> printer_;

    QToolBar* coolBarButtons_ = nullptr;
    std::vector<QToolButton*> toolButtons_;
    QAction* miStdToolbar_ = nullptr;
    QAction* miTextLabels_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    QGridLayout* designSize_ = nullptr;
    QWidget* pnlFormContainer_ = nullptr;
    TPageHost* pages_ = nullptr;
    QLabel* taxFigure_ = nullptr;
    QTimer* taxFigureTimer_ = nullptr;
    bool updatingTaxFigure_ = false;
    QPointer<TfmTaxCalculation> taxCalculation_;
};

} // namespace velmar
