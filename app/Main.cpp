#include "app/Main.h"

#include "app/DisabledWindow.h"
#include "app/Dictionaries.h"
#include "app/DocumentServices.h"
#include "app/HelpTopics.h"
#include "app/Icons.h"
#include "app/MainRules.h"
#include "app/PrintFlow.h"
#include "app/TaxCalculation.h"
#include "app/TaxResult.h"
#include "compute/ComputeOnCopy.h"
#include "import/ForeignIncomeNote.h"
#include "model/DeclClasses.h"
#include "pages/BrokerImportDialog.h"
#include "pages/ContainerFrame.h"
#include "pages/Formats.h"
#include "pages/Ndfl2ImportDialog.h"
#include "pages/PageRegistry.h"
#include "platform/qt/HelpViewer.h"
#include "platform/qt/ProgramFolder.h"
#include "platform/qt/Settings.h"
#include "platform/UserFolders.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmar {
namespace {

const char* pageButtonName(TPageId page) {
    switch (page) {
    case TPageId::InitialData: return "fbInitialData";
    case TPageId::PersonData: return "fbPrsonInfo";
    case TPageId::RussianIncome: return "fbRussianIncome";
    case TPageId::ForeignIncome: return "fbForeignIncome";
    case TPageId::BusinessIncome: return "fbBusinessIncome";
    case TPageId::Deduction: return "fbDeduction";
    case TPageId::InvestTov: return "fbInvestTov";
    }
    return "";
}

std::string localPath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

const char* kPageButtonStyle = R"(
#pnlPageButtons QPushButton {
    text-align: left; padding: 9px 12px; min-height: 20px;
    border: 1px solid #c3cedb; border-radius: 4px; background: #f8fafc; color: #1d2b3a;
}
#pnlPageButtons QPushButton:hover { background: #e9f1fb; border-color: #8db0d8; }
#pnlPageButtons QPushButton:checked {
    background: #2f6db5; border-color: #245a97; color: #ffffff; font-weight: bold;
}
#pnlPageButtons QPushButton:disabled { background: #f1f3f6; border-color: #dde2e8; color: #9ba6b2; }
#PnlFormContainer { background: palette(window); border: 1px solid #c3cedb; border-radius: 4px; }
)";

} // namespace

TFormMain::TFormMain(Options options)
    : dialogs_(options.dialogs ? options.dialogs : &qtDialogs_),
      dataFolders_(options.dataFolders.isEmpty() ? DataFolders() : options.dataFolders),
      document_([this](const QString& message) { dialogs_->ShowError(this, message); }) {
    setObjectName(QStringLiteral("FormMain"));
    for (QString& folder : dataFolders_)
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
    setWindowIcon(QIcon(QStringLiteral(":/velmar/velmar.png")));
    SetDeclChangeSink(this);

    // Captions, menus, the tool bar and the page buttons.
    buildMenus();
    buildToolBar();
    buildPageArea();
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // A size that fits the screen (1366 x 768 with its task bar included), or
    // the size of the last run where it still fits.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize(1366, 728);
    QSize start = StartWindowSize(available, minimumSize());
    const TWindowPlacement placement = ReadWindowPlacement();
    if (placement.Size.isValid() && placement.Size.width() <= available.width() &&
        placement.Size.height() <= available.height())
        start = placement.Size.expandedTo(minimumSize());
    resize(start);
    startMaximised_ = placement.FullScreen;

    taxFigure_ = new QLabel(this);
    taxFigure_->setObjectName(QStringLiteral("lbTaxFigure"));
    taxFigure_->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px 8px;"));
    statusBar()->addWidget(taxFigure_, 1);
    taxFigureTimer_ = new QTimer(this);
    taxFigureTimer_->setSingleShot(true);
    taxFigureTimer_->setInterval(150);
    connect(taxFigureTimer_, &QTimer::timeout, this, &TFormMain::updateTaxFigure);

    const TDisplaySettings settings = ReadDisplaySettings();
    miStdToolbar_->setChecked(settings.ShowStdToolbar);
    miTextLabels_->setChecked(settings.TextLabels);
    applyTextLabels(settings.TextLabels);
    applyShowStdToolbar(settings.ShowStdToolbar);

    SetFormatSettings(TFormatSettings{});

    // A file named on the command line that cannot be read leaves a new
    // untitled return after its message.
    const QString file = CommandLineFile(options.arguments);
    if (!file.isEmpty())
        document_.Load(file);
    setTitle();

    DictionaryFolders folders;
    folders.userFolder = options.userFolder.isEmpty() ? userDataFolder()
                                                      : std::filesystem::path(localPath(options.userFolder));
    for (const QString& folder : dataFolders_)
        folders.programFolders.emplace_back(localPath(folder));
    dictionaryFolders_ = folders;
    // The chooser's question about a short code is the check-message window's.
    TLoadedDictionaries dictionaries = LoadDictionaries(folders, [this](const QString& section, const QString& message) {
        return dialogs_->AskCheck(this, {section, message, true, false}) == kCheckFix;
    });
    for (const QString& problem : dictionaries.problems)
        dialogs_->ShowError(this, problem);
    inspections_ = std::move(dictionaries.inspections);
    countries_ = std::move(dictionaries.countries);
    okved_ = std::move(dictionaries.okved);
    currencies_ = std::move(dictionaries.currencies);

    checker_ = MakeDeclarationChecker();
    exporter_ = MakeDeclarationExporter([this](const QString& message) { dialogs_->ShowError(this, message); });
    printer_ = MakePrintFlow(this, [this] { return CheckDeclaration(); }, nullptr,
                             [this](const mTDeclaration&) { return ProposedPdfPath(); });

    showInitialPage();
    document_.SetSaved(true);
    setTitle();
    setPageButtonStates();
}

void TFormMain::ShowAsRemembered() {
    if (startMaximised_)
        showMaximized();
    else
        show();
}

TFormMain::~TFormMain() {
    if (DeclChangeSink() == this)
        SetDeclChangeSink(nullptr);
    pages_->DestroyPage();
    // The size to come back to is the one the window had before it was maximised.
    WriteWindowPlacement(isMaximized(), isMaximized() ? normalGeometry() : geometry());
}

void TFormMain::buildMenus() {
    auto action = [this](const char* name, const QString& caption, void (TFormMain::*handler)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    QAction* createDoc = action("CreateDoc", QStringLiteral("&Создать"), &TFormMain::CreateDocExecute);
    QAction* openDoc = action("OpenDoc", QStringLiteral("&Открыть"), &TFormMain::OpenDocExecute);
    QAction* saveDoc = action("SaveDoc", QStringLiteral("Со&хранить"), &TFormMain::SaveDocExecute);
    QAction* saveAsDoc = action("SaveAsDoc", QStringLiteral("Сохранить &как..."), &TFormMain::SaveAsDocExecute);
    QAction* savePdfDoc = action("SavePdfDoc", QStringLiteral("Сохранить в &PDF..."), &TFormMain::SavePdfDocExecute);
    QAction* importNdfl2Doc =
        action("ImportNdfl2Doc", QStringLiteral("&Импорт справки 2-НДФЛ..."), &TFormMain::ImportNdfl2DocExecute);
    QAction* importBrokerDoc =
        action("ImportBrokerDoc", QStringLiteral("Импорт отчета &брокера..."), &TFormMain::ImportBrokerDocExecute);
    QAction* noteDoc = action("NoteDoc", QStringLiteral("Пояснение к рас&чету"), &TFormMain::NoteDocExecute);
    QAction* quit = action("Quit", QStringLiteral("В&ыход"), &TFormMain::QuitExecute);
    QAction* previewDoc = action("PreviewDoc", QStringLiteral("&Просмотр"), &TFormMain::PreviewDocExecute);
    QAction* printDoc = action("PrintDoc", QStringLiteral("П&ечать"), &TFormMain::PrintDocExecute);
    QAction* exportDoc = action("ExportDoc", QStringLiteral("&Экспорт в xml"), &TFormMain::ExportDocExecute);
    QAction* checkDoc = action("CheckDoc", QStringLiteral("Пр&оверить"), &TFormMain::CheckDocExecute);
    QAction* taxCalculation =
        action("TaxCalculationDoc", QStringLiteral("&Расчет налога"), &TFormMain::TaxCalculationExecute);
    QAction* help = action("Help", QStringLiteral("&Справка"), &TFormMain::HelpExecute);
    QAction* about = action("About", QStringLiteral("&О программе"), &TFormMain::AboutExecute);

    createDoc->setShortcut(QKeySequence::New);
    openDoc->setShortcut(QKeySequence::Open);
    saveDoc->setShortcut(QKeySequence::Save);
    printDoc->setShortcut(QKeySequence::Print);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    createDoc->setIcon(ToolIcon(TToolIcon::Create));
    openDoc->setIcon(ToolIcon(TToolIcon::Open));
    saveDoc->setIcon(ToolIcon(TToolIcon::Save));
    previewDoc->setIcon(ToolIcon(TToolIcon::Preview));
    printDoc->setIcon(ToolIcon(TToolIcon::Print));
    exportDoc->setIcon(ToolIcon(TToolIcon::Export));
    checkDoc->setIcon(ToolIcon(TToolIcon::Check));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addActions({createDoc, openDoc, saveDoc, saveAsDoc});
    file->addSeparator();
    file->addAction(importNdfl2Doc);
    file->addAction(importBrokerDoc);
    file->addSeparator();
    file->addAction(savePdfDoc);
    file->addSeparator();
    // The recently opened returns stand here, listed afresh each time the menu opens.
    recentSeparator_ = file->addSeparator();
    file->addAction(quit);
    fileMenu_ = file;
    connect(file, &QMenu::aboutToShow, this, &TFormMain::listRecentFiles);
    listRecentFiles();
    QMenu* declaration = menuBar()->addMenu(QStringLiteral("&Декларация"));
    declaration->addActions({previewDoc, printDoc, exportDoc, checkDoc});
    declaration->addAction(noteDoc);
    declaration->addSeparator();
    declaration->addAction(taxCalculation);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Настройки"));
    miStdToolbar_ = settings->addAction(QStringLiteral("&Стандартная панель"));
    miStdToolbar_->setObjectName(QStringLiteral("miStdToolbar"));
    miStdToolbar_->setCheckable(true);
    miTextLabels_ = settings->addAction(QStringLiteral("&Подписи под кнопками"));
    miTextLabels_->setObjectName(QStringLiteral("miTextLabels"));
    miTextLabels_->setCheckable(true);
    connect(miStdToolbar_, &QAction::triggered, this, [this](bool on) {
        applyShowStdToolbar(on);
        WriteShowStdToolbar(on);
    });
    connect(miTextLabels_, &QAction::triggered, this, [this](bool on) {
        applyTextLabels(on);
        WriteTextLabels(on);
    });
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Справка"));
    helpMenu->addAction(help);
    helpMenu->addSeparator();
    helpMenu->addAction(about);
}

void TFormMain::buildToolBar() {
    coolBarButtons_ = new QToolBar(QStringLiteral("Стандартная панель"), this);
    coolBarButtons_->setObjectName(QStringLiteral("CoolBarButtons"));
    coolBarButtons_->setMovable(false);
    coolBarButtons_->setFloatable(false);
    coolBarButtons_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, coolBarButtons_);
    const struct {
        const char* name;
        const char* action;
        QString caption;
        TToolIcon icon;
        bool separatorAfter;
    } buttons[] = {
        {"fbCreate", "CreateDoc", QStringLiteral("Создать"), TToolIcon::Create, false},
        {"fbOpen", "OpenDoc", QStringLiteral("Открыть"), TToolIcon::Open, false},
        {"fbSave", "SaveDoc", QStringLiteral("Сохранить"), TToolIcon::Save, true},
        {"fbView", "PreviewDoc", QStringLiteral("Просмотр"), TToolIcon::Preview, false},
        {"fbPrint", "PrintDoc", QStringLiteral("Печать"), TToolIcon::Print, false},
        {"fbExsport", "ExportDoc", QStringLiteral("Файл xml"), TToolIcon::Export, true},
        {"fbCheck", "CheckDoc", QStringLiteral("Проверить"), TToolIcon::Check, false},
    };
    for (const auto& b : buttons) {
        QAction* command = findChild<QAction*>(QLatin1String(b.action));
        auto* button = new QToolButton(coolBarButtons_);
        button->setObjectName(QLatin1String(b.name));
        button->setText(b.caption);
        button->setToolTip(command->iconText());
        button->setIcon(ToolIcon(b.icon));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        coolBarButtons_->addWidget(button);
        toolButtons_.push_back(button);
        if (b.separatorAfter)
            coolBarButtons_->addSeparator();
    }
}

void TFormMain::buildPageArea() {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("sbMain"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollContent_ = new QWidget;
    scrollContent_->setObjectName(QStringLiteral("pnlMain"));
    scrollContent_->setStyleSheet(QLatin1String(kPageButtonStyle));
    // The design size is a minimum of the layout (not of the widget), so that a
    // page that needs more room still gets it.
    designSize_ = new QGridLayout(scrollContent_);
    designSize_->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    designSize_->addLayout(row, 0, 0);

    auto* buttonPanel = new QWidget(scrollContent_);
    buttonPanel->setObjectName(QStringLiteral("pnlPageButtons"));
    auto* column = new QVBoxLayout(buttonPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    std::map<TPageId, QPushButton*> buttons;
    for (TPageId page : kAllPages) {
        auto* button = new QPushButton(PageCaption(page), buttonPanel);
        button->setObjectName(QLatin1String(pageButtonName(page)));
        button->setFocusPolicy(Qt::TabFocus);
        column->addWidget(button);
        buttons[page] = button;
    }
    column->addStretch(1);
    buttonPanel->setFixedWidth(buttonPanel->sizeHint().width() + 24);
    row->addWidget(buttonPanel);

    auto* container = new QFrame(scrollContent_);
    container->setObjectName(QStringLiteral("PnlFormContainer"));
    pnlFormContainer_ = container;
    row->addWidget(pnlFormContainer_, 1);
    scrollArea_->setWidget(scrollContent_);
    setCentralWidget(scrollArea_);

    pages_ = new TPageHost(pnlFormContainer_, *this, this);
    for (TPageId page : kAllPages)
        pages_->AddPage(
            static_cast<int>(page), buttons[page],
            [this, page](QWidget* parent) { return CreatePage(page, parent, document_.Slot(), *this); },
            IsListPage(page));
}

void TFormMain::applyShowStdToolbar(bool show) {
    coolBarButtons_->setVisible(show);
    if (show)
        coolBarButtons_->setMinimumHeight(miTextLabels_->isChecked() ? 50 : 38);
    updateScrollRange();
}

void TFormMain::applyTextLabels(bool labels) {
    for (QToolButton* button : toolButtons_) {
        button->setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        button->setFixedSize(labels ? QSize(80, 47) : QSize(35, 35));
    }
    coolBarButtons_->setMinimumHeight(labels ? 50 : 38);
    updateScrollRange();
}

// The page area scrolls once the window's client area is smaller than its
// design size.
void TFormMain::updateScrollRange() {
    int above = menuBar()->sizeHint().height();
    if (!coolBarButtons_->isHidden())
        above += coolBarButtons_->sizeHint().height();
    designSize_->setColumnMinimumWidth(0, kScrollWidth);
    designSize_->setRowMinimumHeight(0, qMax(0, kScrollHeight - above));
}

void TFormMain::SetInspectionDirectory(std::unique_ptr<TCodeDirectory> directory) {
    inspections_ = std::move(directory);
}

void TFormMain::EnablePageButton(TPageId page, bool enabled) {
    if (QAbstractButton* button = PageButton(page))
        button->setEnabled(enabled);
}

bool TFormMain::PageButtonEnabled(TPageId page) const {
    QAbstractButton* button = PageButton(page);
    return button && button->isEnabled();
}

int TFormMain::AskCheck(const TCheckRequest& request) { return dialogs_->AskCheck(this, request); }

QString TFormMain::ProposedPdfPath() {
    const mTDeclaration& d = Declaration();
    const QString name = ProposedPdfName(d.Person ? QString::fromStdString(d.Person->Surname) : QString(),
                                         document_.FileName(), d.ReturnKind == kReturn4NDFL);
    if (document_.FileName().isEmpty())
        return name;
    return QFileInfo(document_.FileName()).dir().filePath(name);
}

void TFormMain::ImportInspectionClassifier() {
    QStringList problems;
    std::unique_ptr<TCodeDirectory> imported = ImportInspectionDirectory(this, dictionaryFolders_, problems);
    for (const QString& problem : problems)
        dialogs_->ShowError(this, problem);
    if (imported)
        inspections_ = std::move(imported);
}

bool TFormMain::Confirm(const QString& question) { return dialogs_->AskYesNo(this, question); }

void TFormMain::Inform(const QString& message) { dialogs_->ShowInfo(this, message); }

TCodeDirectory* TFormMain::CurrencyDirectory() { return currencies_.get(); }

const CurrencyRates* TFormMain::CurrencyRatesData() const { return currencies_ ? &currencies_->Rates() : nullptr; }

void TFormMain::DeclChanged() {
    // Storing the page for the figure is no change of the user's.
    if (updatingTaxFigure_)
        return;
    if (!pageLoading_ && document_.Saved()) {
        document_.SetSaved(false);
        setTitle();
    }
    scheduleTaxFigure();
}

void TFormMain::scheduleTaxFigure() { taxFigureTimer_->start(); }

void TFormMain::updateTaxFigure() {
    taxFigureTimer_->stop();
    updatingTaxFigure_ = true;
    if (TThinkingFrame* page = CurrentPage())
        page->SaveData();
    updatingTaxFigure_ = false;
    const TTaxComputation computation = ComputeTaxOnCopy(Declaration());
    taxFigure_->setText(TaxResultText(TaxResultOf(computation)));
    if (taxCalculation_)
        taxCalculation_->ShowComputation(computation);
}

QString TFormMain::TaxFigureText() const { return taxFigure_->text(); }

void TFormMain::TaxCalculationExecute() {
    if (!taxCalculation_) {
        taxCalculation_ = new TfmTaxCalculation(this);
        taxCalculation_->setAttribute(Qt::WA_DeleteOnClose);
    }
    updateTaxFigure();
    taxCalculation_->show();
    taxCalculation_->raise();
    taxCalculation_->activateWindow();
}

void TFormMain::setTitle() { setWindowTitle(WindowTitle(document_.FileName(), document_.Saved())); }

void TFormMain::listRecentFiles() {
    // An entry may be the one whose click got us here: it goes once its signal is done.
    for (QAction* old : recentActions_) {
        fileMenu_->removeAction(old);
        old->setObjectName(QString());
        old->deleteLater();
    }
    recentActions_.clear();
    const QStringList files = ReadRecentFiles();
    for (int i = 0; i < files.size() && i < kRecentFiles; ++i) {
        auto* item = new QAction(RecentFileCaption(i, files[i]), fileMenu_);
        item->setObjectName(QStringLiteral("miRecent%1").arg(i));
        item->setToolTip(QDir::toNativeSeparators(files[i]));
        item->setStatusTip(item->toolTip());
        const QString path = files[i];
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
        fileMenu_->insertAction(recentSeparator_, item);
        recentActions_.push_back(item);
    }
    recentSeparator_->setVisible(!recentActions_.empty());
}

void TFormMain::rememberRecentFile(const QString& path) {
    WriteRecentFiles(RememberRecentFile(ReadRecentFiles(), path));
    listRecentFiles();
}

void TFormMain::OpenRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        dialogs_->ShowError(this, QStringLiteral("Файл %1 не найден.").arg(QDir::toNativeSeparators(path)));
        QStringList files = ReadRecentFiles();
        files.removeAll(path);
        WriteRecentFiles(files);
        listRecentFiles();
        return;
    }
    // As "Открыть": the save question only for a file that is there, and a failed
    // load leaves the return on screen as it was.
    if (!AskToSave() || !document_.Load(path))
        return;
    rememberRecentFile(path);
    showNewDocument();
    setPageButtonStates();
}

void TFormMain::ImportBrokerStatement() {
    // The page that asked is rebuilt by the import: not inside its own click.
    QMetaObject::invokeMethod(this, [this] { ImportBrokerDocExecute(); }, Qt::QueuedConnection);
}

void TFormMain::ImportBrokerDocExecute() {
    if (TThinkingFrame* page = CurrentPage())
        page->SaveData();
    const QStringList files = dialogs_->StatementFileNames(this);
    TBrokerImportQuestions questions;
    questions.showError = [this](const QString& text) { dialogs_->ShowError(this, text); };
    questions.showInfo = [this](const QString& text) { dialogs_->ShowInfo(this, text); };
    questions.confirm = [this](const BrokerImportPlan& plan, const BrokerPreview& preview) {
        return dialogs_->ConfirmBrokerImport(this, plan, preview);
    };
    if (!ImportBrokerStatements(this, Declaration(), files, CurrencyRatesData(), questions))
        return;
    document_.SetSaved(false);
    setTitle();
    setPageButtonStates();
    // The records are shown where they are edited; the page shown before has
    // stored its data, and the conditions page would show stale income kinds.
    pages_->ShowPage(static_cast<int>(TPageId::ForeignIncome));
    scheduleTaxFigure();
}

void TFormMain::NoteDocExecute() {
    if (TThinkingFrame* page = CurrentPage())
        page->SaveData();
    const ComputedCopy computed = ComputeOnCopy(Declaration());
    if (computed.refused()) {
        dialogs_->ShowError(this, QString::fromStdString(computed.refusal));
        return;
    }
    const ForeignIncomeNote note = MakeForeignIncomeNote(Declaration(), computed.svod);
    if (note.table.rows.empty()) {
        dialogs_->ShowInfo(this, QStringLiteral("В декларации нет доходов от источников за пределами "
                                                "Российской Федерации: пояснять нечего."));
        return;
    }
    const TDisabledWindow disabled(this);
    dialogs_->PreviewNote(this, form::LayoutExplanation(note.table));
}

void TFormMain::setPageButtonStates() {
    const TPageButtonStates s = PageButtonStates(Declaration().IncomeKinds, Declaration().ReturnKind);
    EnablePageButton(TPageId::InitialData, true);
    EnablePageButton(TPageId::PersonData, true);
    EnablePageButton(TPageId::RussianIncome, s.russianIncome);
    EnablePageButton(TPageId::ForeignIncome, s.foreignIncome);
    EnablePageButton(TPageId::BusinessIncome, s.businessIncome);
    EnablePageButton(TPageId::InvestTov, s.investTov);
    EnablePageButton(TPageId::Deduction, s.deduction);
}

void TFormMain::showInitialPage() {
    pages_->ShowPage(static_cast<int>(TPageId::InitialData));
    scheduleTaxFigure();
}

bool TFormMain::AskToSave() {
    if (document_.Saved())
        return true;
    switch (dialogs_->AskYesNoCancel(this, QStringLiteral("Вы хотите сохранить декларацию?"))) {
    case TUserDialogs::Answer::Cancel: return false;
    case TUserDialogs::Answer::No: return true;
    case TUserDialogs::Answer::Yes: break;
    }
    QString name = document_.FileName();
    if (name.isEmpty())
        name = dialogs_->SaveFileName(this);
    // "Yes" then a cancelled save dialog would lose the return: it counts as Cancel.
    if (name.isEmpty())
        return false;
    return SaveUnderName(name, TNameRule::ThisYear);
}

// The one way a return is written: Save, Save as and the save question all
// come here.
bool TFormMain::SaveUnderName(const QString& name, TNameRule rule) {
    const QString target = rule == TNameRule::ThisYear ? FiveRuleName(name) : name;
    if (target != name && QFileInfo::exists(target) &&
        !dialogs_->AskYesNo(this, QStringLiteral("Файл %1 уже существует. Заменить его?").arg(target)))
        return false;
    // Another program (a second copy of this one, the command line, a sync
    // tool) may have written the file since we read it; its work is not
    // overwritten without a word. "Сохранить как..." keeps both.
    if (rule == TNameRule::ThisYear && target == document_.FileName() && document_.ChangedOnDisk()
        && !dialogs_->AskYesNo(this, ExternalChangeQuestion(target)))
        return false;
    if (TThinkingFrame* page = CurrentPage())
        page->SaveData();
    if (!document_.SaveAs(target))
        return false;
    setTitle();
    rememberRecentFile(target);
    return true;
}

// After New and Open: the conditions page of the return now in the slot.
void TFormMain::showNewDocument() {
    showInitialPage();
    document_.SetSaved(true);
    setTitle();
}

void TFormMain::CreateDocExecute() {
    if (!AskToSave())
        return;
    document_.New();
    showNewDocument();
    // "Вычеты" keeps the state it had.
    const TPageButtonStates s = PageButtonStates(Declaration().IncomeKinds, Declaration().ReturnKind);
    EnablePageButton(TPageId::RussianIncome, s.russianIncome);
    EnablePageButton(TPageId::ForeignIncome, s.foreignIncome);
    EnablePageButton(TPageId::InvestTov, s.investTov);
    EnablePageButton(TPageId::BusinessIncome, s.businessIncome);
}

// The file is chosen first and the save question comes only then: a
// cancelled dialog or a file that cannot be read leaves the return on screen
// as it was, edits and all.
void TFormMain::OpenDocExecute() {
    const QString file = dialogs_->OpenFileName(this);
    if (file.isEmpty() || !AskToSave())
        return;
    if (!document_.Load(file))
        return;
    showNewDocument();
    setPageButtonStates();
    if (!document_.FileName().isEmpty())
        rememberRecentFile(document_.FileName());
}

void TFormMain::SaveDocExecute() {
    const QString name = document_.FileName().isEmpty() ? dialogs_->SaveFileName(this) : document_.FileName();
    if (!name.isEmpty())
        SaveUnderName(name, TNameRule::ThisYear);
}

void TFormMain::SaveAsDocExecute() {
    const QString name = dialogs_->SaveFileName(this);
    if (!name.isEmpty())
        SaveUnderName(name, TNameRule::AsChosen);
}

// Reads every chosen file before planning, shows what will change and only
// then puts the imported return in the slot: a bad file or "Нет" leaves the
// return as it was.
void TFormMain::ImportNdfl2DocExecute() {
    const QStringList files = dialogs_->OpenNdfl2FileNames(this);
    if (files.isEmpty())
        return;
    if (TThinkingFrame* page = CurrentPage())
        page->SaveData();
    std::unique_ptr<mTDeclaration> imported;
    try {
        std::vector<Ndfl2File> read;
        for (const QString& file : files)
            read.push_back(readNdfl2File(std::filesystem::path(file.toStdString())));
        Ndfl2ImportPlan plan =
            planNdfl2Import(read, &Declaration(), IncomeDict::loadBuiltIn(), PagesNdfl2ImportOptions(countries_.get()));
        if (!dialogs_->ConfirmNdfl2Import(this, plan) || plan.changesNothing())
            return;
        imported = plan.finish();
    } catch (const Ndfl2Error& e) {
        dialogs_->ShowError(this, QString::fromStdString(e.what()));
        return;
    }
    document_.Slot() = std::move(imported);
    document_.SetSaved(false);
    setTitle();
    setPageButtonStates();
    pages_->ShowPage(static_cast<int>(TPageId::RussianIncome));
    scheduleTaxFigure();
}

void TFormMain::ImportCertificates() {
    QTimer::singleShot(0, this, [this] { ImportNdfl2DocExecute(); });
}

void TFormMain::QuitExecute() { close(); }

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!AskToSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

uint16_t TFormMain::CheckDeclaration(bool forFileOnly) {
    if (TThinkingFrame* page = CurrentPage())
        page->SaveData();
    if (!checker_) {
        dialogs_->ShowInfo(this, QStringLiteral("Проверка декларации пока не реализована в этой версии программы. "
                                                "Просмотр, печать и экспорт в xml выполняются только после "
                                                "проверки и поэтому тоже недоступны."));
        return 2;
    }
    const TCheckOutcome outcome = checker_->Check(Declaration(), [this, forFileOnly](const TCheckRequest& request) {
        if (forFileOnly && request.question && request.paperOnly)
            return int(kCheckSkip);
        return dialogs_->AskCheckAll(this, request);
    });
    switch (outcome.kind) {
    case TCheckOutcome::Kind::Passed: return 0;
    case TCheckOutcome::Kind::Cancelled: return 2;
    case TCheckOutcome::Kind::Problem: break;
    }
    showCheckResult(outcome.page, outcome.code);
    return 1;
}

void TFormMain::showCheckResult(uint16_t pageNumber, uint16_t code) {
    const std::optional<TCheckTarget> target = CheckTarget(pageNumber);
    if (!target)
        return;
    const int id = static_cast<int>(target->page);
    // The page concerned replaces the current one without asking it; the
    // current page has stored its data already.
    TThinkingFrame* page = pages_->CurrentId() == id ? pages_->CurrentPage() : pages_->ShowPage(id);
    if (!page)
        return;
    if (QAbstractButton* button = PageButton(target->page))
        button->setChecked(true);
    if (target->innerIndex >= 0) {
        if (auto* container = qobject_cast<TContainerFrame*>(page))
            container->ShowInnerPage(target->innerIndex, code);
    } else {
        page->FocusError(code);
    }
}

void TFormMain::CheckDocExecute() {
    if (CheckDeclaration() == 0)
        dialogs_->ShowInfo(this, QStringLiteral("Проверка декларации завершена успешно"));
}

void TFormMain::PreviewDocExecute() {
    if (CheckDeclaration() != 0)
        return;
    const TDisabledWindow disabled(this);
    if (printer_)
        printer_->Preview(Declaration());
    else
        dialogs_->ShowInfo(this, QStringLiteral("Просмотр бланка декларации пока не реализован в этой версии программы."));
}

void TFormMain::PrintDocExecute() {
    if (CheckDeclaration() != 0)
        return;
    const TDisabledWindow disabled(this);
    if (printer_)
        printer_->Print(Declaration());
    else
        dialogs_->ShowInfo(this, QStringLiteral("Печать бланка декларации пока не реализована в этой версии программы."));
}

void TFormMain::SavePdfDocExecute() {
    if (CheckDeclaration() != 0 || !printer_)
        return;
    const TDisabledWindow disabled(this);
    printer_->SavePdf(Declaration());
}

void TFormMain::ExportDocExecute() {
    if (CheckDeclaration(true) != 0)
        return;
    const TDisabledWindow disabled(this);
    QString folder = dialogs_->FolderName(this);
    if (folder.isEmpty())
        return;
    folder = FolderWithSeparator(folder);
    if (!exporter_) {
        dialogs_->ShowInfo(this, QStringLiteral("Формирование файла xml пока не реализовано в этой версии программы."));
        return;
    }
    TExportOutcome outcome;
    try {
        outcome = exporter_->Export(folder, Declaration());
    } catch (const std::exception& e) {
        dialogs_->ShowError(this, QString::fromStdString(e.what()));
        outcome = {};
    }
    const bool written = outcome.kind == TExportOutcome::Kind::Written;
    const QString message = ExportMessage(folder, outcome, written && QFileInfo(folder + outcome.fileName).isFile());
    if (outcome.kind == TExportOutcome::Kind::FileNotSaved)
        dialogs_->ShowError(this, message);
    else
        dialogs_->ShowInfo(this, message);
}

// F1 and the menu item open the help page of the page shown.
void TFormMain::HelpExecute() {
    const QString path = HelpTopicPath(PageHelpTopic(CurrentPageId()), dataFolders_);
    if (path.isEmpty()) {
        dialogs_->ShowError(this, QStringLiteral("Не найден файл справки Velm2015.chm"));
        return;
    }
    if (!dialogs_->OpenHelp(path))
        dialogs_->ShowError(this, QStringLiteral("Не удалось открыть справку %1").arg(path));
}

void TFormMain::AboutExecute() { dialogs_->ShowAbout(this); }

} // namespace velmar
