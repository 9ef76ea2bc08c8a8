// The main window's document commands, start-up, settings and the way it
// reaches the check, export and printing.
#include "GuiTestSupport.h"
#include "app/HelpTopics.h"
#include "app/Main.h"
#include "app/MainRules.h"
#include "app/Resources.h"
#include "dicts/CurrencyRates.h"
#include "model/DeclClasses.h"
#include "pages/MaskedEdit.h"
#include "pages/PageRegistry.h"
#include "platform/XmlDom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <QtTest>

using namespace velmar;

namespace {

std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A return file with a recognisable tax office and the given kinds.
QString writeReturn(const QString& path, uint8_t incomeKinds = kIncomeRF, uint8_t returnKind = kReturnResident) {
    mTDeclaration d;
    d.InspectionCode = "7799";
    d.ReturnKind = returnKind;
    d.SetIncomeKinds(incomeKinds);
    d.SaveToFile(local(path));
    return path;
}

class FakeChecker : public TDeclarationChecker {
public:
    explicit FakeChecker(TCheckOutcome result = {}) : result_(result) {}
    TCheckOutcome Check(const mTDeclaration& d, const TCheckAsk&) override {
        seenCorrection = d.CorrectionNumber;
        ++runs;
        return result_;
    }
    int runs = 0;
    int seenCorrection = -1;

private:
    TCheckOutcome result_;
};

// Asks one question through the window, as the check does when a value does
// not fit the printed blank, and keeps the answer.
class PaperQuestionChecker : public TDeclarationChecker {
public:
    TCheckOutcome Check(const mTDeclaration&, const TCheckAsk& ask) override {
        answers.push_back(ask({QStringLiteral("Бланк декларации"), QStringLiteral("не помещается в ячейки бланка"),
                               false, false, true, true}));
        return {};
    }
    std::vector<int> answers;
};

class FakeExporter : public TDeclarationExporter {
public:
    FakeExporter(TExportOutcome result, bool create) : result_(std::move(result)), create_(create) {}
    TExportOutcome Export(const QString& folder, const mTDeclaration&) override {
        folders << folder;
        if (create_)
            writeBytes(folder + result_.fileName, "<Файл/>");
        return result_;
    }
    QStringList folders;

private:
    TExportOutcome result_;
    bool create_;
};

class ThrowingExporter : public TDeclarationExporter {
public:
    TExportOutcome Export(const QString&, const mTDeclaration&) override { throw std::runtime_error("сбой выгрузки"); }
};

// Notes whether the window was disabled while it ran; throws when told to.
class FakePrinter : public TDeclarationPrinter {
public:
    FakePrinter(QWidget*& window, bool fail) : window_(window), fail_(fail) {}
    void Preview(const mTDeclaration&) override { run(QStringLiteral("preview")); }
    void Print(const mTDeclaration&) override { run(QStringLiteral("print")); }
    void SavePdf(const mTDeclaration&) override { run(QStringLiteral("pdf")); }
    QStringList runs;

private:
    void run(const QString& what) {
        runs << what + (window_->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
        if (fail_)
            throw std::runtime_error("сбой печати");
    }
    QWidget*& window_;
    bool fail_;
};

TCheckOutcome problem(uint16_t page, uint16_t code) { return {TCheckOutcome::Kind::Problem, page, code}; }

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir files_;
    QTemporaryDir data_; // the program's data folder: no dictionaries, no help file
    QTemporaryDir user_; // the user's data folder: no imported directory
    test::ScriptedDialogs dialogs_;

    std::unique_ptr<TFormMain> window(QStringList arguments = {}) {
        TFormMain::Options options;
        options.arguments = std::move(arguments);
        options.dialogs = &dialogs_;
        options.dataFolders = {data_.path() + QLatin1Char('/')};
        options.userFolder = user_.path();
        return std::make_unique<TFormMain>(options);
    }
    QString file(const QString& name) const { return files_.filePath(name); }
    TMaskedEdit* edit(TFormMain& w, const char* name) { return w.findChild<TMaskedEdit*>(QLatin1String(name)); }

private slots:
    void initTestCase();
    void init() { dialogs_ = test::ScriptedDialogs(); }
    void startsWithAnUntitledReturn();
    void okvedAndCurrencyRatesAtStartUp_data();
    void okvedAndCurrencyRatesAtStartUp();
    void commandLine_data();
    void commandLine();
    void saveWritesThisYearsName();
    void fiveRuleAsksBeforeOverwriting();
    void saveAsTakesTheNameAsChosen();
    void buildingAPageIsNoChangeEditingIs();
    void newAsksToSave();
    void yesThenCancelledSaveDialogKeepsTheReturn();
    void failedSaveStopsTheCommand();
    void closingAsks();
    void cancelledOpenLeavesTheReturnAsItWas();
    void openAsksToSaveOnlyOnceAFileIsChosen();
    void damagedFileIsReportedAndTheReturnStays();
    void externalChangeIsNoticedBeforeSave_data();
    void externalChangeIsNoticedBeforeSave();
    void openSetsPageButtonsByTheReturn();
    void pageButtonsRunTheSwitchingProtocol();
    void settingsRoundTrip();
    void checkWithoutACheckerSaysSo();
    void checkResultOpensThePage();
    void exportPassesByQuestionsAboutThePrintedBlank();
    void exportReportsItsResult();
    void helpFileOrMessage();
    void damagedInspectionDirectoryIsReportedAndSkipped();
    void damagedImportedDirectoryIsNamedAndTheShippedOneRead();
    void inspectionDirectoryIsLoadedAtStartUp();
    void theCheckStopsAtTheFirstProblem();
    void aCompleteReturnIsExported();
    void openKeepsThePluggedInChecker();
    void previewAndPrintGiveTheWindowBack();
    void fileMenuListsRecentReturns();
    void startSizeFitsTheScreenAndAMaximisedWindowIsRemembered();
};

void MainWindowTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015")).clear();
    InitVelmarResources();
    QVERIFY(files_.isValid() && data_.isValid());
}

void MainWindowTest::startsWithAnUntitledReturn() {
    auto w = window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Без имени - Velmar 2015"));
    QVERIFY(w->Saved());
    QCOMPARE(w->CurrentPageId(), TPageId::InitialData);
    QVERIFY(w->PageButton(TPageId::InitialData)->isChecked());
    QCOMPARE(w->Declaration().IncomeKinds, kIncomeRF);
    QVERIFY(w->PageButton(TPageId::RussianIncome)->isEnabled());
    QVERIFY(w->PageButton(TPageId::Deduction)->isEnabled());
    QVERIFY(!w->PageButton(TPageId::ForeignIncome)->isEnabled());
    QVERIFY(!w->PageButton(TPageId::BusinessIncome)->isEnabled());
    QVERIFY(!w->PageButton(TPageId::InvestTov)->isEnabled());
    QVERIFY(!w->InspectionDirectoryLoaded());
    QCOMPARE(w->minimumSize(), QSize(750, 550));
    w->resize(500, 300);
    QVERIFY(w->width() >= 750 && w->height() >= 550);
    QVERIFY(dialogs_.errors.isEmpty());

    const std::pair<const char*, const char*> captions[] = {
        {"CreateDoc", "Создать"},         {"OpenDoc", "Открыть"},       {"SaveDoc", "Сохранить"},
        {"SaveAsDoc", "Сохранить как..."}, {"Quit", "Выход"},            {"PreviewDoc", "Просмотр"},
        {"PrintDoc", "Печать"},           {"ExportDoc", "Экспорт в xml"}, {"CheckDoc", "Проверить"},
        {"Help", "Справка"},              {"About", "О программе"},      {"miStdToolbar", "Стандартная панель"},
        {"miTextLabels", "Подписи под кнопками"}};
    for (auto [name, caption] : captions) {
        QAction* action = w->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action, name);
        // The caption with its Alt mnemonic.
        QCOMPARE(QString(action->text()).remove(QLatin1Char('&')), QString::fromUtf8(caption));
        QCOMPARE(action->text().count(QLatin1Char('&')), 1);
    }
    // Within each menu and along the menu bar, no two mnemonics collide.
    QList<QAction*> bar = w->menuBar()->actions();
    QList<QList<QAction*>> levels{bar};
    for (QAction* menu : bar)
        levels << menu->menu()->actions();
    for (const QList<QAction*>& level : levels) {
        QSet<QChar> keys;
        for (QAction* a : level) {
            if (a->isSeparator())
                continue;
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0 && amp + 1 < a->text().size(), qPrintable(a->text()));
            const QChar key = a->text().at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(a->text()));
            keys.insert(key);
        }
    }
    const std::pair<const char*, const char*> tools[] = {{"fbCreate", "Создать"}, {"fbOpen", "Открыть"},
                                                         {"fbSave", "Сохранить"}, {"fbView", "Просмотр"},
                                                         {"fbPrint", "Печать"},   {"fbExsport", "Файл xml"},
                                                         {"fbCheck", "Проверить"}};
    for (auto [name, caption] : tools) {
        QToolButton* button = w->findChild<QToolButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QString::fromUtf8(caption));
    }
}

void MainWindowTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("errors");
    QTest::newRow("file") << QStringList{"FILE"} << true << 0;
    QTest::newRow("-P file") << QStringList{"-P", "FILE"} << true << 0;
    QTest::newRow("file -p") << QStringList{"FILE", "-p"} << true << 0;
    QTest::newRow("lone -p") << QStringList{"-p"} << false << 0;
    QTest::newRow("three arguments") << QStringList{"-p", "FILE", "FILE"} << false << 0;
    QTest::newRow("missing file") << QStringList{"-p", "MISSING"} << false << 1;
}

void MainWindowTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    QFETCH(int, errors);
    const QString path = writeReturn(file(QStringLiteral("a.vx5")));
    arguments.replaceInStrings(QStringLiteral("MISSING"), file(QStringLiteral("missing.vx5")));
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    auto w = window(arguments);
    QCOMPARE(dialogs_.errors.size(), errors);
    QVERIFY(w->Saved());
    if (opens) {
        QCOMPARE(w->DocumentFileName(), path);
        QCOMPARE(w->windowTitle(), QStringLiteral("a.vx5 - Velmar 2015"));
        QCOMPARE(w->Declaration().InspectionCode, std::string("7799"));
    } else {
        QCOMPARE(w->DocumentFileName(), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("Без имени - Velmar 2015"));
        QCOMPARE(w->Declaration().InspectionCode, std::string());
        QCOMPARE(w->Declaration().IncomeKinds, kIncomeRF);
    }
}

void MainWindowTest::saveWritesThisYearsName() {
    const QString older = writeReturn(file(QStringLiteral("r.vx4")));
    auto w = window({older});
    QCOMPARE(w->windowTitle(), QStringLiteral("r.vx4 - Velmar 2015"));
    edit(*w, "meNumVer")->setText(QStringLiteral("2"));
    QVERIFY(!w->Saved());
    // The title bar marks the unsaved change, and the save takes the mark away.
    QCOMPARE(w->windowTitle(), QStringLiteral("r.vx4* - Velmar 2015"));
    w->SaveDocExecute();
    QVERIFY(w->Saved());
    QCOMPARE(w->DocumentFileName(), file(QStringLiteral("r.vx5")));
    QCOMPARE(w->windowTitle(), QStringLiteral("r.vx5 - Velmar 2015"));
    mTDeclaration saved;
    saved.LoadFromFile(local(file(QStringLiteral("r.vx5"))));
    QCOMPARE(saved.CorrectionNumber, 2);
    QVERIFY(dialogs_.questions.isEmpty());
}

void MainWindowTest::fiveRuleAsksBeforeOverwriting() {
    const QString older = writeReturn(file(QStringLiteral("s.vx4")));
    const QString other = file(QStringLiteral("s.vx5"));
    writeBytes(other, "another return");
    auto w = window({older});
    dialogs_.yesNo = {false};
    w->SaveDocExecute();
    QCOMPARE(dialogs_.questions.size(), 1);
    QVERIFY(dialogs_.questions[0].contains(QStringLiteral("уже существует")));
    QCOMPARE(bytesOf(other), QByteArray("another return"));
    QCOMPARE(w->DocumentFileName(), older);
    QCOMPARE(w->windowTitle(), QStringLiteral("s.vx4 - Velmar 2015"));

    dialogs_.yesNo = {true};
    w->SaveDocExecute();
    QVERIFY(bytesOf(other).startsWith("DLSG"));
    QCOMPARE(w->DocumentFileName(), other);
}

void MainWindowTest::saveAsTakesTheNameAsChosen() {
    auto w = window();
    dialogs_.saveNames = {file(QStringLiteral("r.txt"))};
    w->SaveAsDocExecute();
    QVERIFY(QFile::exists(file(QStringLiteral("r.txt"))));
    QVERIFY(!QFile::exists(file(QStringLiteral("r.tx5"))));
    QCOMPARE(w->windowTitle(), QStringLiteral("r.txt - Velmar 2015"));
    QVERIFY(w->Saved());
}

void MainWindowTest::buildingAPageIsNoChangeEditingIs() {
    auto w = window({writeReturn(file(QStringLiteral("b.vx5")), kIncomeRF | kIncomeBusiness | kIncomeCurrency)});
    QVERIFY(w->Saved());
    w->PageButton(TPageId::InitialData)->click();
    QVERIFY(w->Saved());
    edit(*w, "meNumVer")->setText(QStringLiteral("1"));
    QVERIFY(!w->Saved());
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No};
    w->CreateDocExecute();
    QCOMPARE(dialogs_.questions, QStringList{QStringLiteral("Вы хотите сохранить декларацию?")});
}

void MainWindowTest::newAsksToSave() {
    auto w = window();
    edit(*w, "meNumVer")->setText(QStringLiteral("1"));
    mTDeclaration* before = &w->Declaration();
    TThinkingFrame* page = w->CurrentPage();

    dialogs_.yesNoCancel = {TUserDialogs::Answer::Cancel};
    w->CreateDocExecute();
    QCOMPARE(&w->Declaration(), before);
    QCOMPARE(w->CurrentPage(), page);
    QVERIFY(!w->Saved());

    dialogs_.yesNoCancel = {TUserDialogs::Answer::Yes};
    dialogs_.saveNames = {file(QStringLiteral("new.vx5"))};
    w->CreateDocExecute();
    QVERIFY(QFile::exists(file(QStringLiteral("new.vx5"))));
    QVERIFY(&w->Declaration() != before);
    QVERIFY(w->Saved());
    QCOMPARE(w->DocumentFileName(), QString());
    QCOMPARE(edit(*w, "meNumVer")->text(), QStringLiteral("0"));
    mTDeclaration saved;
    saved.LoadFromFile(local(file(QStringLiteral("new.vx5"))));
    QCOMPARE(saved.CorrectionNumber, 1);
}

void MainWindowTest::yesThenCancelledSaveDialogKeepsTheReturn() {
    auto w = window();
    edit(*w, "meNumVer")->setText(QStringLiteral("1"));
    mTDeclaration* before = &w->Declaration();
    dialogs_.yesNoCancel = {TUserDialogs::Answer::Yes};
    w->CreateDocExecute();
    QCOMPARE(dialogs_.saveDialogs, 1);
    QCOMPARE(&w->Declaration(), before);
    QVERIFY(!w->Saved());
    QCOMPARE(edit(*w, "meNumVer")->text(), QStringLiteral("1"));

    dialogs_.yesNoCancel = {TUserDialogs::Answer::Yes};
    w->show();
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
}

void MainWindowTest::failedSaveStopsTheCommand() {
    auto w = window();
    edit(*w, "meNumVer")->setText(QStringLiteral("1"));
    mTDeclaration* before = &w->Declaration();
    dialogs_.openNames = {writeReturn(file(QStringLiteral("to-open.vx5")))};
    dialogs_.yesNoCancel = {TUserDialogs::Answer::Yes};
    dialogs_.saveNames = {file(QStringLiteral("no/such/folder/x.vx5"))};
    w->OpenDocExecute();
    QCOMPARE(dialogs_.errors.size(), 1);
    QCOMPARE(dialogs_.openDialogs, 1);
    QCOMPARE(&w->Declaration(), before);
    QCOMPARE(w->DocumentFileName(), QString());
    // Still untitled, and still with its unsaved change.
    QCOMPARE(w->windowTitle(), QStringLiteral("Без имени* - Velmar 2015"));
}

void MainWindowTest::closingAsks() {
    auto w = window();
    w->show();
    QVERIFY(w->close());
    QVERIFY(dialogs_.questions.isEmpty());
    w->show();
    edit(*w, "meNumVer")->setText(QStringLiteral("3"));
    dialogs_.yesNoCancel = {TUserDialogs::Answer::Cancel};
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No};
    QVERIFY(w->close());
    QCOMPARE(dialogs_.questions.size(), 2);
}

// The file is chosen before anything is asked or changed: a cancelled dialog
// leaves the return, its edits and its name as they were, with no question.
void MainWindowTest::cancelledOpenLeavesTheReturnAsItWas() {
    auto w = window({writeReturn(file(QStringLiteral("c.vx5")))});
    mTDeclaration* before = &w->Declaration();
    edit(*w, "meNumVer")->setText(QStringLiteral("3"));
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No};
    w->OpenDocExecute();
    QCOMPARE(dialogs_.openDialogs, 1);
    QVERIFY(dialogs_.questions.isEmpty());
    QCOMPARE(&w->Declaration(), before);
    QCOMPARE(w->Declaration().InspectionCode, std::string("7799"));
    QCOMPARE(edit(*w, "meNumVer")->text(), QStringLiteral("3"));
    QCOMPARE(w->DocumentFileName(), file(QStringLiteral("c.vx5")));
    // Still unsaved, and the title says so.
    QCOMPARE(w->windowTitle(), QStringLiteral("c.vx5* - Velmar 2015"));
    QVERIFY(!w->Saved());
}

// The save question comes once a file is chosen; "Отмена" there keeps
// everything, "Нет" opens the file.
void MainWindowTest::openAsksToSaveOnlyOnceAFileIsChosen() {
    auto w = window();
    edit(*w, "meNumVer")->setText(QStringLiteral("5"));
    mTDeclaration* before = &w->Declaration();
    const QString other = writeReturn(file(QStringLiteral("other.vx5")));

    dialogs_.openNames = {other};
    dialogs_.yesNoCancel = {TUserDialogs::Answer::Cancel};
    w->OpenDocExecute();
    QCOMPARE(dialogs_.questions, QStringList{QStringLiteral("Вы хотите сохранить декларацию?")});
    QCOMPARE(&w->Declaration(), before);
    QCOMPARE(edit(*w, "meNumVer")->text(), QStringLiteral("5"));
    QCOMPARE(w->DocumentFileName(), QString());

    dialogs_.openNames = {other};
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No};
    w->OpenDocExecute();
    QCOMPARE(dialogs_.questions.size(), 2);
    QCOMPARE(w->DocumentFileName(), other);
    QCOMPARE(w->Declaration().InspectionCode, std::string("7799"));
    QVERIFY(w->Saved());
}

// A file that cannot be read is reported; the return on screen stays, with
// its name and its unsaved edits.
void MainWindowTest::damagedFileIsReportedAndTheReturnStays() {
    const QString damaged = file(QStringLiteral("damaged.vx5"));
    writeBytes(damaged, QByteArray("DLSG") + QByteArray(100, 'x'));
    const QString kept = writeReturn(file(QStringLiteral("kept.vx5")));
    auto w = window({kept});
    edit(*w, "meNumVer")->setText(QStringLiteral("2"));
    mTDeclaration* before = &w->Declaration();
    dialogs_.openNames = {damaged};
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No};
    w->OpenDocExecute();
    QCOMPARE(dialogs_.errors.size(), 1);
    QCOMPARE(dialogs_.errors[0], QStringLiteral("Неправильный формат файла декларации, возможно он поврежден."));
    QCOMPARE(&w->Declaration(), before);
    QCOMPARE(w->DocumentFileName(), kept);
    QCOMPARE(edit(*w, "meNumVer")->text(), QStringLiteral("2"));
    QVERIFY(!w->Saved());

    // A container file cut short inside the return's own data; an empty file
    // is named as such.
    QByteArray cut = bytesOf(writeReturn(file(QStringLiteral("cut.vx5"))));
    cut.truncate(cut.size() / 2);
    writeBytes(file(QStringLiteral("cut.vx5")), cut);
    writeBytes(file(QStringLiteral("empty.vx5")), QByteArray());
    dialogs_.openNames = {file(QStringLiteral("cut.vx5")), file(QStringLiteral("empty.vx5"))};
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No, TUserDialogs::Answer::No};
    w->OpenDocExecute();
    w->OpenDocExecute();
    QCOMPARE(dialogs_.errors.size(), 3);
    QCOMPARE(dialogs_.errors[2], QStringLiteral("Ошибка чтения файла: ") + file(QStringLiteral("empty.vx5"))
                                     + QStringLiteral(": файл пуст"));
    QCOMPARE(w->DocumentFileName(), kept);
    QCOMPARE(&w->Declaration(), before);
}

void MainWindowTest::externalChangeIsNoticedBeforeSave_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("none") << "none" << false;
    QTest::newRow("saved by another copy") << "replaced" << true;
    QTest::newRow("rewritten in place") << "rewritten" << true;
    QTest::newRow("removed") << "removed" << false;
}

// "Сохранить" does not write over a change that another program made to the
// file since it was opened; "Нет" keeps that change, "Да" replaces it.
void MainWindowTest::externalChangeIsNoticedBeforeSave() {
    QFETCH(QString, change);
    QFETCH(bool, asks);
    const QString path = writeReturn(file(QStringLiteral("shared-%1.vx5").arg(change)));
    auto w = window({path});
    edit(*w, "meNumVer")->setText(QStringLiteral("7"));
    if (change == QLatin1String("replaced")) {
        mTDeclaration theirs;
        theirs.InspectionCode = "5001";
        theirs.SaveToFile(local(path));
    } else if (change == QLatin1String("rewritten")) {
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadWrite));
        in.seek(in.size());
        in.write("their note");
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    }
    const QByteArray theirs = bytesOf(path);

    dialogs_.yesNo = {false};
    w->SaveDocExecute();
    if (asks) {
        QCOMPARE(dialogs_.questions, QStringList{ExternalChangeQuestion(path)});
        QCOMPARE(bytesOf(path), theirs);
        QVERIFY(!w->Saved());
        dialogs_.yesNo = {true};
        w->SaveDocExecute();
        QCOMPARE(dialogs_.questions.size(), 2);
    } else {
        QVERIFY(dialogs_.questions.isEmpty());
    }
    QVERIFY(w->Saved());
    mTDeclaration saved;
    saved.LoadFromFile(local(path));
    QCOMPARE(saved.CorrectionNumber, 7);
    // Our own save is no outside change.
    edit(*w, "meNumVer")->setText(QStringLiteral("8"));
    w->SaveDocExecute();
    QCOMPARE(dialogs_.questions.size(), asks ? 2 : 0);
}

void MainWindowTest::openSetsPageButtonsByTheReturn() {
    const struct {
        uint8_t kinds, kind;
        bool russian, foreign, business, invest, deduction;
    } table[] = {
        {kIncomeCurrency | kIncomeBusiness | kIncomeInvestTov, kReturnResident, false, true, true, true, true},
        {kIncomeRF, kReturnNonResident, true, false, false, false, false},
        {0, kReturn4NDFL, false, false, false, false, false},
        {kIncomeInvestTov, kReturnResident, false, false, false, true, true},
    };
    auto w = window();
    int n = 0;
    for (const auto& row : table) {
        dialogs_.openNames = {writeReturn(file(QStringLiteral("k%1.vx5").arg(n++)), row.kinds, row.kind)};
        w->OpenDocExecute();
        QCOMPARE(w->PageButton(TPageId::RussianIncome)->isEnabled(), row.russian);
        QCOMPARE(w->PageButton(TPageId::ForeignIncome)->isEnabled(), row.foreign);
        QCOMPARE(w->PageButton(TPageId::BusinessIncome)->isEnabled(), row.business);
        QCOMPARE(w->PageButton(TPageId::InvestTov)->isEnabled(), row.invest);
        QCOMPARE(w->PageButton(TPageId::Deduction)->isEnabled(), row.deduction);
        QVERIFY(w->PageButton(TPageId::PersonData)->isEnabled());
    }
}

void MainWindowTest::pageButtonsRunTheSwitchingProtocol() {
    auto w = window();
    TThinkingFrame* initial = w->CurrentPage();
    dialogs_.checkAnswers = {kCheckFix};
    w->PageButton(TPageId::PersonData)->click();
    QCOMPARE(dialogs_.checks.size(), size_t(1));
    QCOMPARE(dialogs_.checks[0].message, QStringLiteral("Не введен номер инспекции"));
    QCOMPARE(w->CurrentPage(), initial);
    QVERIFY(w->PageButton(TPageId::InitialData)->isChecked());
    QVERIFY(!w->PageButton(TPageId::PersonData)->isChecked());

    edit(*w, "meInspection")->setText(QStringLiteral("7701"));
    w->PageButton(TPageId::PersonData)->click();
    QCOMPARE(dialogs_.checks.size(), size_t(1));
    QCOMPARE(w->CurrentPageId(), TPageId::PersonData);
    QCOMPARE(w->CurrentPage()->objectName(), QStringLiteral("TfrPersonData"));
    QCOMPARE(w->Declaration().InspectionCode, std::string("7701"));
    TThinkingFrame* person = w->CurrentPage();
    w->PageButton(TPageId::PersonData)->click();
    QCOMPARE(w->CurrentPage(), person);
    QCOMPARE(dialogs_.checks.size(), size_t(1)); // clicking the page shown does not even check it

    // The taxpayer page asks its own check before it is left.
    dialogs_.checkAnswers = {kCheckSkipAll};
    w->PageButton(TPageId::InitialData)->click();
    QCOMPARE(dialogs_.checks.size(), size_t(2));
    QCOMPARE(dialogs_.checks[1].message, QStringLiteral("Не введена фамилия"));
    QCOMPARE(edit(*w, "meInspection")->text(), QStringLiteral("7701"));
}

void MainWindowTest::settingsRoundTrip() {
    {
        auto w = window();
        QToolButton* create = w->findChild<QToolButton*>(QStringLiteral("fbCreate"));
        QCOMPARE(create->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(create->size(), QSize(80, 47));
        w->findChild<QAction*>(QStringLiteral("miTextLabels"))->trigger();
        w->findChild<QAction*>(QStringLiteral("miStdToolbar"))->trigger();
        QVERIFY(w->findChild<QToolBar*>(QStringLiteral("CoolBarButtons"))->isHidden());
        w->showMaximized();
    }
    QSettings stored(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    QCOMPARE(stored.value(QStringLiteral("TextLabels")).toBool(), false);
    QCOMPARE(stored.value(QStringLiteral("ShowStdToolbar")).toBool(), false);
    QVERIFY(stored.contains(QStringLiteral("wWidth")));
    QVERIFY(stored.contains(QStringLiteral("FullScreen")));
    {
        auto w = window();
        QVERIFY(!w->findChild<QAction*>(QStringLiteral("miTextLabels"))->isChecked());
        QVERIFY(!w->findChild<QAction*>(QStringLiteral("miStdToolbar"))->isChecked());
        QVERIFY(w->findChild<QToolBar*>(QStringLiteral("CoolBarButtons"))->isHidden());
        QToolButton* create = w->findChild<QToolButton*>(QStringLiteral("fbCreate"));
        QCOMPARE(create->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(create->size(), QSize(35, 35));
        w->findChild<QAction*>(QStringLiteral("miStdToolbar"))->trigger();
        QVERIFY(!w->findChild<QToolBar*>(QStringLiteral("CoolBarButtons"))->isHidden());
        QCOMPARE(w->findChild<QToolBar*>(QStringLiteral("CoolBarButtons"))->minimumHeight(), 38);
        w->findChild<QAction*>(QStringLiteral("miTextLabels"))->trigger();
    }
    stored.sync();
    QCOMPARE(stored.value(QStringLiteral("TextLabels")).toBool(), true);
    QCOMPARE(stored.value(QStringLiteral("ShowStdToolbar")).toBool(), true);
}

void MainWindowTest::checkWithoutACheckerSaysSo() {
    auto w = window();
    w->SetChecker(nullptr);
    QCOMPARE(w->CheckDeclaration(), uint16_t(2));
    QCOMPARE(dialogs_.infos.size(), 1);
    QVERIFY(dialogs_.infos[0].contains(QStringLiteral("пока не реализована")));
    dialogs_.folders = {files_.path()};
    w->ExportDocExecute();
    w->PreviewDocExecute();
    w->PrintDocExecute();
    QCOMPARE(dialogs_.folders.size(), size_t(1)); // no folder was asked for
    QVERIFY(w->isEnabled());
}

void MainWindowTest::checkResultOpensThePage() {
    auto w = window();
    auto* checker = new FakeChecker;
    w->SetChecker(std::unique_ptr<TDeclarationChecker>(checker));
    edit(*w, "meNumVer")->setText(QStringLiteral("4"));
    w->CheckDocExecute();
    QCOMPARE(checker->seenCorrection, 4); // the page stored its data first
    QCOMPARE(dialogs_.infos, QStringList{QStringLiteral("Проверка декларации завершена успешно")});

    const struct {
        TCheckOutcome result;
        uint16_t outcome;
        TPageId page;
    } table[] = {
        {problem(2, 4), 1, TPageId::PersonData},
        {problem(12, 1), 1, TPageId::InvestTov},
        {problem(1, 1), 1, TPageId::InitialData},
        {problem(10, 2), 1, TPageId::Deduction},
        {{TCheckOutcome::Kind::Cancelled, 7, 0}, 2, TPageId::Deduction},
        {{}, 0, TPageId::Deduction},
    };
    for (const auto& row : table) {
        w->SetChecker(std::make_unique<FakeChecker>(row.result));
        QCOMPARE(w->CheckDeclaration(), row.outcome);
        QCOMPARE(w->CurrentPageId(), row.page);
        QVERIFY(w->PageButton(row.page)->isChecked());
    }
    QCOMPARE(dialogs_.checks.size(), size_t(0)); // the check went to the page without asking it
}

// The electronic file carries what the blank's cells cannot hold: the export
// passes the question by, while Check (and so Preview and Print) asks it.
void MainWindowTest::exportPassesByQuestionsAboutThePrintedBlank() {
    auto w = window();
    auto* checker = new PaperQuestionChecker;
    w->SetChecker(std::unique_ptr<TDeclarationChecker>(checker));
    dialogs_.checkAllAnswers = {int(kCheckSkip)};
    w->CheckDocExecute();
    QCOMPARE(dialogs_.checks.size(), size_t(1));
    QCOMPARE(dialogs_.checks.back().section, QStringLiteral("Бланк декларации"));
    auto* exporter = new FakeExporter({TExportOutcome::Kind::Written, QStringLiteral("x.xml"), {}}, true);
    w->SetExporter(std::unique_ptr<TDeclarationExporter>(exporter));
    dialogs_.folders = {files_.path()};
    w->ExportDocExecute();
    QCOMPARE(dialogs_.checks.size(), size_t(1)); // not asked again
    QCOMPARE(checker->answers, (std::vector<int>{int(kCheckSkip), int(kCheckSkip)}));
    QCOMPARE(exporter->folders.size(), 1); // and the file was written
}

void MainWindowTest::exportReportsItsResult() {
    auto w = window();
    w->SetChecker(std::make_unique<FakeChecker>());
    const QString folder = files_.path();
    const QString refused = QStringLiteral("Не удалось записать файл \"%1/N.xml\": на диске нет места").arg(folder);
    const struct {
        TExportOutcome result;
        bool create;
        QStringList infos, errors;
    } table[] = {
        {{TExportOutcome::Kind::Written, QStringLiteral("NO_NDFL3_7701_7701_1.xml"), {}}, true,
         {QStringLiteral("Сформирован файл ") + folder + QStringLiteral("/ NO_NDFL3_7701_7701_1.xml")}, {}},
        {{TExportOutcome::Kind::Failed, {}, {}}, false,
         {QStringLiteral("Файл не сформирован, свяжитесь с разработчиками.")}, {}},
        {{TExportOutcome::Kind::Written, QStringLiteral("NO_NDFL3_lost.xml"), {}}, false,
         {QStringLiteral("Не удалось сохранить файл в указанный каталог. Выберите другой каталог или запускайте "
                         "программу с правами администратора.")},
         {}},
        // A full or read-only folder: the file and the reason, no call to the developers.
        {{TExportOutcome::Kind::FileNotSaved, {}, refused}, false, {},
         {QStringLiteral("Файл не сформирован. ") + refused + QStringLiteral(". Выберите другой каталог.")}},
    };
    for (const auto& row : table) {
        auto* exporter = new FakeExporter(row.result, row.create);
        w->SetExporter(std::unique_ptr<TDeclarationExporter>(exporter));
        dialogs_.infos.clear();
        dialogs_.errors.clear();
        dialogs_.folders = {folder};
        w->ExportDocExecute();
        QCOMPARE(exporter->folders, QStringList{folder + QLatin1Char('/')});
        QCOMPARE(dialogs_.infos, row.infos);
        QCOMPARE(dialogs_.errors, row.errors);
        QVERIFY(w->isEnabled());
    }
    // An export that throws is reported, and the window comes back.
    w->SetExporter(std::make_unique<ThrowingExporter>());
    dialogs_.infos.clear();
    dialogs_.errors.clear();
    dialogs_.folders = {folder};
    w->ExportDocExecute();
    QCOMPARE(dialogs_.errors, QStringList{QStringLiteral("сбой выгрузки")});
    QCOMPARE(dialogs_.infos, QStringList{QStringLiteral("Файл не сформирован, свяжитесь с разработчиками.")});
    QVERIFY(w->isEnabled());

    auto* exporter = new FakeExporter({TExportOutcome::Kind::Written, QStringLiteral("x.xml"), {}}, true);
    w->SetExporter(std::unique_ptr<TDeclarationExporter>(exporter));
    w->ExportDocExecute(); // folder dialog cancelled
    QVERIFY(exporter->folders.isEmpty());
    QVERIFY(w->isEnabled());
}

void MainWindowTest::helpFileOrMessage() {
    auto w = window();
    w->HelpExecute();
    QCOMPARE(dialogs_.errors, QStringList{QStringLiteral("Не найден файл справки Velm2015.chm")});

    // With the help installed, F1 opens the topic of the page shown.
    QVERIFY(QDir(data_.path()).mkpath(QStringLiteral("help")));
    for (TPageId page : kAllPages)
        writeBytes(data_.filePath(QStringLiteral("help/") + PageHelpTopic(page)), "<html></html>");
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    for (TPageId page : kAllPages) {
        w->Pages().ShowPage(static_cast<int>(page));
        QTest::keyClick(w.get(), Qt::Key_F1);
        QVERIFY(!dialogs_.helpOpened.isEmpty());
        QCOMPARE(QFileInfo(dialogs_.helpOpened.last()).fileName(), PageHelpTopic(page));
    }
    QCOMPARE(dialogs_.helpOpened.size(), int(std::size(kAllPages)));
    QCOMPARE(dialogs_.errors.size(), 1);
    QDir(data_.filePath(QStringLiteral("help"))).removeRecursively();
}

void MainWindowTest::damagedInspectionDirectoryIsReportedAndSkipped() {
    const QString path = data_.filePath(QStringLiteral("InspectionNumbers.xml"));
    writeBytes(path, "<Inspections><Inspection Code=");
    auto w = window();
    QFile::remove(path);
    QCOMPARE(dialogs_.errors.size(), 1);
    QVERIFY(dialogs_.errors[0].startsWith(QStringLiteral("Поменяйте язык и региональные стандарты ОС на русские.")));
    QVERIFY(!w->InspectionDirectoryLoaded());
    QVERIFY(edit(*w, "meInspection")->isEnabled());
}

// A directory imported into the user's folder that cannot be read is named,
// with the reason, and the directory that came with the program is read
// instead; nothing tells the user to change the system's language.
void MainWindowTest::damagedImportedDirectoryIsNamedAndTheShippedOneRead() {
    const QString shipped = data_.filePath(QStringLiteral("InspectionNumbers.xml"));
    writeBytes(shipped, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<Inspections Version=\"00\" Date=\"10.12.2015\">"
                        "<Inspection Code=\"7701\">ИФНС России № 1 по г. Москве</Inspection>"
                        "</Inspections>");
    const QString imported = user_.filePath(QStringLiteral("InspectionNumbers.xml"));
    writeBytes(imported, "<Inspections><Inspection Code=");
    auto w = window();
    QFile::remove(imported);
    QFile::remove(shipped);
    QCOMPARE(dialogs_.errors.size(), 1);
    QVERIFY2(dialogs_.errors[0].startsWith(QStringLiteral("Справочник инспекций \"") + imported), qPrintable(dialogs_.errors[0]));
    QVERIFY(dialogs_.errors[0].contains(QStringLiteral("поврежден")));
    QVERIFY(!dialogs_.errors[0].contains(QStringLiteral("Поменяйте язык")));
    QVERIFY(w->InspectionDirectoryLoaded());
}

void MainWindowTest::inspectionDirectoryIsLoadedAtStartUp() {
    const QString path = data_.filePath(QStringLiteral("InspectionNumbers.xml"));
    writeBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<Inspections Version=\"00\" Date=\"10.12.2015\">"
                     "<Inspection Code=\"7701\">ИФНС России № 1 по г. Москве</Inspection>"
                     "<Inspection Code=\"7702\">ИФНС России № 2 по г. Москве</Inspection>"
                     "</Inspections>");
    auto w = window();
    QFile::remove(path);
    QVERIFY(dialogs_.errors.isEmpty());
    QVERIFY(w->InspectionDirectoryLoaded());
    QVERIFY(!edit(*w, "meInspection")->isEnabled());
    QVERIFY(w->findChild<QAbstractButton*>(QStringLiteral("bnInspection"))->isEnabled());

    // "..." shows the directory's dialog; the office chosen there fills the field.
    QTimer::singleShot(0, [] {
        auto* list = QApplication::activeModalWidget()->findChild<QTreeWidget*>(QStringLiteral("lvInspections"));
        QVERIFY(list);
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
    });
    w->findChild<QAbstractButton*>(QStringLiteral("bnInspection"))->click();
    QCOMPARE(edit(*w, "meInspection")->text(), QStringLiteral("7702"));
    QVERIFY(!w->Saved());
}

// The classifier and the currency rates are read at start-up and reach the
// pages through the page services; a missing file is no error, a damaged one
// is reported and the program goes on without it.
void MainWindowTest::okvedAndCurrencyRatesAtStartUp_data() {
    QTest::addColumn<QByteArray>("okved");
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<bool>("okvedLoaded");
    QTest::addColumn<bool>("ratesLoaded");
    QTest::addColumn<int>("errors");
    const QByteArray okved = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
                             "<e><GRUP>1</GRUP><Kod>A</Kod><OKVED>A</OKVED><Name>Сельское хозяйство</Name></e>"
                             "</root>";
    const QByteArray rates = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><CurrencyRates>"
                             "<Currency Code=\"840\" Name=\"USD\"><Rate Date=\"09.01.2015\" Rate=\"62,7363\" "
                             "Quantity=\"1\"/></Currency></CurrencyRates>";
    QTest::newRow("both") << okved << rates << true << true << 0;
    QTest::newRow("missing") << QByteArray() << QByteArray() << false << false << 0;
    QTest::newRow("damaged") << QByteArray("<root><e><GRUP>") << QByteArray("<CurrencyRates><Currency") << false
                             << false << 2;
    // Far larger than any real classifier: refused as damaged before it is parsed.
    const auto padded = [](QByteArray xml) {
        const int at = xml.lastIndexOf('<');
        return xml.insert(at, QByteArray(int(kMaxXmlBytes), ' '));
    };
    QTest::newRow("too large") << padded(okved) << padded(rates) << false << false << 2;
}

void MainWindowTest::okvedAndCurrencyRatesAtStartUp() {
    QFETCH(QByteArray, okved);
    QFETCH(QByteArray, rates);
    QFETCH(bool, okvedLoaded);
    QFETCH(bool, ratesLoaded);
    QFETCH(int, errors);
    const QString okvedPath = data_.filePath(QStringLiteral("Sp_OKVED2.xml"));
    const QString ratesPath = data_.filePath(QStringLiteral("CurrencyRates.xml"));
    if (!okved.isEmpty())
        writeBytes(okvedPath, okved);
    if (!rates.isEmpty())
        writeBytes(ratesPath, rates);
    auto w = window();
    QFile::remove(okvedPath);
    QFile::remove(ratesPath);
    TPageServices& services = *w;
    QCOMPARE(dialogs_.errors.size(), errors);
    QCOMPARE(services.OkvedDirectory() != nullptr, okvedLoaded);
    QCOMPARE(services.CurrencyDirectory() != nullptr, ratesLoaded);
    QCOMPARE(services.CurrencyRatesData() != nullptr, ratesLoaded);
    if (ratesLoaded) {
        const CurrencyEntry* usd = FindCurrency(services.CurrencyRatesData(), "840");
        QVERIFY(usd);
        QCOMPARE(usd->rates.size(), size_t(1));
    }
}

void MainWindowTest::theCheckStopsAtTheFirstProblem() {
    auto w = window();
    dialogs_.checkAllAnswers = {kCheckFix};
    w->CheckDocExecute();
    QCOMPARE(dialogs_.checks.size(), size_t(1));
    QCOMPARE(dialogs_.checks[0].section, QStringLiteral("Задание условий"));
    QCOMPARE(dialogs_.checks[0].message, QStringLiteral("Не введен номер инспекции"));
    QVERIFY(dialogs_.infos.isEmpty());
    QCOMPARE(w->CurrentPageId(), TPageId::InitialData);

    dialogs_.checkAllAnswers = {kCheckSkip}; // "Отмена"
    QCOMPARE(w->CheckDeclaration(), uint16_t(2));
    dialogs_.folders = {files_.path()};
    w->ExportDocExecute();
    QCOMPARE(dialogs_.folders.size(), size_t(1)); // the export stopped at the check
}

void MainWindowTest::aCompleteReturnIsExported() {
    QTemporaryDir out;
    auto w = window();
    edit(*w, "meInspection")->setText(QStringLiteral("7701"));
    mTPersonInformation& person = *w->Declaration().Person;
    person.Surname = "Иванов";
    person.FirstName = "Иван";
    person.INN = "500123456750";
    person.RegionCode = 77;
    person.Street = "Тверская";
    person.OKTMO = "45382000";
    person.BirthDate = encodeDateOrThrow(1980, 6, 15);
    dialogs_.folders = {out.path()};
    w->ExportDocExecute();
    QVERIFY2(dialogs_.checks.empty(), dialogs_.checks.empty() ? "" : qPrintable(dialogs_.checks[0].message));
    QVERIFY2(dialogs_.errors.isEmpty(), qPrintable(dialogs_.errors.join('\n')));
    QCOMPARE(dialogs_.infos.size(), 1);
    QVERIFY2(dialogs_.infos[0].startsWith(QStringLiteral("Сформирован файл ") + out.path() + QStringLiteral("/ NO_NDFL3_")),
             qPrintable(dialogs_.infos[0]));
    const QStringList written = QDir(out.path()).entryList({QStringLiteral("NO_NDFL3_*.xml")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    QVERIFY(dialogs_.infos[0].endsWith(written[0]));
    QVERIFY(w->isEnabled());
}

// Open used to put a fresh library checker and exporter in place of the ones
// plugged in.
void MainWindowTest::openKeepsThePluggedInChecker() {
    auto w = window();
    w->SetChecker(std::make_unique<FakeChecker>());
    dialogs_.openNames = {writeReturn(file(QStringLiteral("open-check.vx5")))};
    w->OpenDocExecute();
    QCOMPARE(w->Declaration().InspectionCode, std::string("7799"));
    w->CheckDocExecute();
    QVERIFY(dialogs_.checks.empty()); // the library's check would ask about the taxpayer's name
    QCOMPARE(dialogs_.infos, QStringList{QStringLiteral("Проверка декларации завершена успешно")});
}

void MainWindowTest::previewAndPrintGiveTheWindowBack() {
    for (bool fail : {false, true}) {
        auto w = window();
        QWidget* shown = w.get();
        w->SetChecker(std::make_unique<FakeChecker>());
        auto printer = std::make_unique<FakePrinter>(shown, fail);
        FakePrinter* seen = printer.get();
        w->SetPrinter(std::move(printer));
        bool threw = false;
        try {
            w->PreviewDocExecute();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        QVERIFY(w->isEnabled());
        try {
            w->PrintDocExecute();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        QVERIFY(w->isEnabled());
        try {
            w->SavePdfDocExecute();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        QVERIFY(w->isEnabled());
        QCOMPARE(threw, fail);
        QCOMPARE(seen->runs, (QStringList{"preview disabled", "print disabled", "pdf disabled"}));
    }
}

// "Файл" lists the returns opened and saved, newest first; choosing one opens
// it (after the save question); a file that has gone is reported and dropped.
void MainWindowTest::fileMenuListsRecentReturns() {
    QSettings(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015")).remove(QStringLiteral("RecentFiles"));
    const QString first = writeReturn(file(QStringLiteral("recent-1.vx5")));
    const QString second = writeReturn(file(QStringLiteral("recent-2.vx5")));
    auto w = window();
    auto recentCaptions = [&] {
        QMenu* menu = w->menuBar()->actions().first()->menu();
        emit menu->aboutToShow();
        QStringList captions;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith(QLatin1String("miRecent")))
                captions << a->text();
        return captions;
    };
    QCOMPARE(recentCaptions(), QStringList{});
    dialogs_.openNames = {first};
    w->OpenDocExecute();
    dialogs_.openNames = {second};
    w->OpenDocExecute();
    QCOMPARE(recentCaptions(), (QStringList{QStringLiteral("&1 recent-2.vx5"), QStringLiteral("&2 recent-1.vx5")}));

    // An edit, then the older return from the menu: the save question comes first.
    edit(*w, "meNumVer")->setText(QStringLiteral("3"));
    dialogs_.yesNoCancel = {TUserDialogs::Answer::No};
    w->findChild<QAction*>(QStringLiteral("miRecent1"))->trigger();
    QCOMPARE(dialogs_.questions, QStringList{QStringLiteral("Вы хотите сохранить декларацию?")});
    QCOMPARE(w->DocumentFileName(), first);
    QCOMPARE(w->windowTitle(), QStringLiteral("recent-1.vx5 - Velmar 2015"));
    QCOMPARE(recentCaptions(), (QStringList{QStringLiteral("&1 recent-1.vx5"), QStringLiteral("&2 recent-2.vx5")}));

    // A file saved under a new name joins the list.
    const QString third = file(QStringLiteral("recent-3.vx5"));
    dialogs_.saveNames = {third};
    w->SaveAsDocExecute();
    QCOMPARE(recentCaptions().value(0), QStringLiteral("&1 recent-3.vx5"));

    QFile::remove(second);
    w->findChild<QAction*>(QStringLiteral("miRecent2"))->trigger();
    QCOMPARE(dialogs_.errors.size(), 1);
    QVERIFY(dialogs_.errors[0].contains(QStringLiteral("recent-2.vx5")));
    QCOMPARE(w->DocumentFileName(), third); // the open return stays
    QCOMPARE(recentCaptions(), (QStringList{QStringLiteral("&1 recent-3.vx5"), QStringLiteral("&2 recent-1.vx5")}));
}

// The first start fits the screen; a window maximised at exit comes back
// maximised, a sized one with its size.
void MainWindowTest::startSizeFitsTheScreenAndAMaximisedWindowIsRemembered() {
    QSettings settings(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015"));
    for (const char* key : {"FullScreen", "wLeft", "wTop", "wWidth", "wHeight"})
        settings.remove(QLatin1String(key));
    settings.sync();
    {
        auto w = window();
        const QSize available = w->screen()->availableGeometry().size();
        QVERIFY(w->width() <= qMax(available.width(), 750) && w->height() <= qMax(available.height(), 550));
        QCOMPARE(w->size(), StartWindowSize(available, QSize(750, 550)));
        w->ShowAsRemembered();
        QVERIFY(!w->isMaximized());
        w->resize(770, 570);
        QTest::qWait(10);
        w->showMaximized();
        QTRY_VERIFY(w->isMaximized());
    }
    {
        auto w = window();
        w->ShowAsRemembered();
        QTRY_VERIFY(w->isMaximized());
        w->showNormal();
        QTRY_VERIFY(!w->isMaximized());
        w->resize(780, 580);
        QTest::qWait(10);
    }
    auto w = window();
    QCOMPARE(w->size(), QSize(780, 580));
    w->ShowAsRemembered();
    QVERIFY(!w->isMaximized());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
