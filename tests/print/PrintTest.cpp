// The form drawn into PDF and read back as text; the order of the print
// operations, what the user sees when something fails, and the window given
// back on every path.
#include "../form/FormFixtures.h"
#include "../gui/GuiTestSupport.h"
#include "app/Main.h"
#include "app/PrintFlow.h"
#include "model/DeclClasses.h"
#include "pages/MaskedEdit.h"
#include "form/FormLayout.h"
#include "app/FormPrint.h"
#include "render/FormRenderer.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

using namespace velmar;

namespace {

std::string annual(const std::string& body) { return std::string(test::kAnnualHead) + body + test::kAnnualTail; }

// pdftotext -layout, each line with its blanks removed: the cells of a line
// read as one word ("0301235---------").
QStringList pdfLines(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext (poppler-utils) failed: ") + p.errorString()};
    QStringList lines;
    for (QString l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        l.remove(QLatin1Char(' '));
        lines << l;
    }
    return lines;
}

bool hasLine(const QStringList& lines, const QString& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
}

struct QPdfDocumentInfo {
    int pages = 0;
    QString size; // in points, "595x842" for A4 portrait
};

QPdfDocumentInfo pdfInfo(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    QPdfDocumentInfo info;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (l.startsWith(QLatin1String("Pages:")))
            info.pages = l.mid(6).trimmed().toInt();
        if (l.startsWith(QLatin1String("Page size:")))
            info.size = l.mid(10).trimmed().section(QLatin1Char(' '), 0, 2).remove(QLatin1Char(' '));
    }
    return info;
}

// Pages of the PDF, split at form feeds.
QStringList pdfPages(const QString& pdf) { return pdfLines(pdf).join(QLatin1Char('\n')).split(QLatin1Char('\f')); }

class FakeChecker : public TDeclarationChecker {
public:
    std::deque<TCheckOutcome> results;
    int runs = 0;
    TCheckOutcome Check(const mTDeclaration&, const TCheckAsk&) override {
        ++runs;
        if (results.empty())
            return {};
        const TCheckOutcome r = results.front();
        results.pop_front();
        return r;
    }
};

// Records every operation in the order called.
class FakeComponent : public TFormPrintComponent {
public:
    explicit FakeComponent(QStringList& log, QWidget* window, QString failOn)
        : log_(log), window_(window), failOn_(std::move(failOn)) {}
    void SetPrintTiffParam(const QString& name, const QString& value) override {
        log_ << QStringLiteral("param %1=%2").arg(name, value);
    }
    void SetPrintTiffFolder(const QString& folder) override { log_ << QStringLiteral("folder ") + folder; }
    TFormResult PreviewData(const std::string& text, QWidget* owner) override {
        return record("preview", text, owner == window_);
    }
    TFormResult PrintData(const std::string& text, QPrinter& printer) override {
        return record("print", text, printer.copyCount() == 1);
    }
    TFormResult SavePdf(const std::string& text, const QString& path) override {
        return record("pdf " + path.toStdString(), text, true);
    }

private:
    TFormResult record(const std::string& what, const std::string& text, bool argumentsRight) {
        // The window stays disabled while the component works.
        log_ << QString::fromStdString(what) + (window_->isEnabled() ? " (window enabled)" : "") +
                    (argumentsRight ? "" : " (wrong arguments)") + (text.rfind("<?xml", 0) == 0 ? "" : " (no xml)");
        if (QString::fromStdString(what).startsWith(failOn_) && !failOn_.isEmpty())
            return TFormResult::Failed(QStringLiteral("Принтер не отвечает"));
        return TFormResult::Drawn(1);
    }
    QStringList& log_;
    QWidget* window_;
    QString failOn_;
};

class FakePrintDialogs : public TPrintDialogs {
public:
    bool accept = true;
    int copies = 1;
    QString pdfName;
    QStringList errors;
    int printDialogs = 0;
    bool ChoosePrinter(QWidget*, QPrinter& printer) override {
        ++printDialogs;
        printer.setCopyCount(copies);
        return accept;
    }
    QString PdfFileName(QWidget*, const QString& proposal) override {
        proposed << proposal;
        return pdfName;
    }
    QStringList proposed;
    void ShowError(QWidget*, const QString& text) override { errors << text; }
};

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    test::ScriptedDialogs userDialogs_;
    QTemporaryDir data_, user_;

    std::unique_ptr<TFormMain> window() {
        TFormMain::Options options;
        options.dialogs = &userDialogs_;
        options.dataFolders = {data_.path() + QLatin1Char('/')};
        options.userFolder = user_.path();
        return std::make_unique<TFormMain>(options);
    }

private slots:
    void pdfShowsEachPageKind();
    void pdfOfAnEmptySheetShowsAllItsLines();
    void cellsAreCapitalsInAnEmbeddedTypewriterFont();
    void printerReceivesTheForm();
    void previewPagesThroughTheFormAndSavesPdf();
    void commandFlow_data();
    void commandFlow();
    void savePdfFromTheMainWindow();
};

void PrintTest::pdfShowsEachPageKind() {
    const QString pdf = dir_.filePath(QStringLiteral("all.pdf"));
    form::FormOptions options;
    options.recipientName = "ИФНС России № 1 по г. Москве";
    WriteFormPdf(form::LayoutForm(annual(std::string(test::kSections) + test::kSheets), options), pdf);
    const QStringList pages = pdfPages(pdf);
    // What a reader finds on the first page of each kind (named in its
    // header after the page number), blanks removed.
    const struct {
        const char* kind;
        const char* text;
    } table[] = {
        {"Титульныйлист", "ИНН771234567890"},
        {"Титульныйлист", "Стр.001"},
        {"Титульныйлист", "ИФНСРоссии№1пог.Москве"},
        {"Титульныйлист", "ПЕТРОВ-"},
        {"Раздел1", "01018210102010011000110"},
        {"Раздел1", "0403000---------"},
        {"Раздел1", "0301235---------"},
        {"Раздел2", "010600000-------.00"},
        {"Раздел2", "070999999999999-.99"},
        {"Раздел2", "1802184---------"},
        {"ЛистА", "0307710000001--"},
        {"ЛистА", "060ОООРОМАШКА-"},
        {"ЛистА", "070600000-------.00"},
        {"ЛистБ", "020ACMEINC-"},
        {"ЛистБ", "08052462--------.56"},
        {"ЛистВ", "050180000-------.00"},
        {"ЛистВ", "0805000---------"},
        {"ЛистГ", "07010000-------.00"},
        {"ЛистГ", "2004000--------.00"},
        {"ЛистД1", "0602"}, // the registration date begins with the day 20
        {"ЛистД2", "110300000-------.00"},
        {"ЛистД2", "120250000-------.00"},
        {"ЛистЕ1", "04016800--------.00"},
        {"ЛистЕ2", "050НПФ-17"},
        {"ЛистЖ", "020100000-------.00"},
        {"ЛистЗ", "3.820000--------.00"},
        {"ЛистИ", "5.58000---------.00"},
    };
    for (const auto& row : table) {
        const QRegularExpression header(QStringLiteral("Стр\\.\\d{3}") + QString::fromUtf8(row.kind) + QLatin1Char('\n'));
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const QString& p) { return p.contains(header); });
        QVERIFY2(page != pages.end(), row.kind);
        QVERIFY2(page->contains(QString::fromUtf8(row.text)),
                 qPrintable(QStringLiteral("%1 lacks %2:\n%3").arg(row.kind, row.text, *page)));
    }
    // A4 portrait, one PDF page per form page.
    QPdfDocumentInfo info = pdfInfo(pdf);
    QCOMPARE(info.pages, int(form::LayoutForm(annual(std::string(test::kSections) + test::kSheets)).pages.size()));
    QCOMPARE(info.size, QStringLiteral("595x842"));

    // The estimated-income return: one page, its own figures read back.
    const QString estimated = dir_.filePath(QStringLiteral("estimated.pdf"));
    WriteFormPdf(form::LayoutForm(test::kEstimated), estimated);
    QCOMPARE(pdfInfo(estimated).pages, 1);
    const QStringList estimatedPages = pdfPages(estimated);
    // Line 001 beside its code; the page count, and dashes for the attached sheets.
    for (const char* text : {"ИНН500100732259", "КУЗНЕЦОВ", "0011500000------", "46000000---", "001документов",
                             "---листах"})
        QVERIFY2(estimatedPages[0].contains(QString::fromUtf8(text)),
                 qPrintable(QStringLiteral("4-НДФЛ lacks %1:\n%2").arg(QString::fromUtf8(text), estimatedPages[0])));
}

// Read back from the PDF: every sheet of a return that fills none of its
// blocks still has all its numbered lines, dashed, in the blank's order.
void PrintTest::pdfOfAnEmptySheetShowsAllItsLines() {
    const QString pdf = dir_.filePath(QStringLiteral("bare.pdf"));
    WriteFormPdf(form::LayoutForm(annual(test::kBareSheets)), pdf);
    const QStringList pages = pdfPages(pdf);
    // A line code, then its dashed cells (blanks removed by pdfLines); of a
    // one-cell line pdftotext may give the dash first.
    const QRegularExpression dashedLine(
        QStringLiteral("(?<![0-9])(?<![0-9]\\.)(\\d{3}|\\d{1,2}\\.\\d{1,2})-"
                       "|(?<=[^-.0-9]-)(\\d{3}|\\d{1,2}\\.\\d{1,2})(?![-.0-9])"));
    for (const auto& sheet : test::kSheetLineCodes) {
        const QString kind = QString::fromUtf8(sheet.kind).remove(QLatin1Char(' '));
        const QRegularExpression header(QStringLiteral("Стр\\.\\d{3}") + kind + QLatin1Char('\n'));
        QStringList codes;
        for (const QString& page : pages) {
            if (!page.contains(header))
                continue;
            // pdftotext may put a code and its cells on lines of their own.
            const QString text = QString(page).remove(QLatin1Char('\n'));
            for (auto it = dashedLine.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                codes << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
            }
        }
        QCOMPARE(codes.join(QLatin1Char(' ')), QString::fromUtf8(sheet.codes));
    }
}

// The blank is filled in capitals of a Courier-metric face; the PDF carries
// the font, so it prints the same anywhere.
void PrintTest::cellsAreCapitalsInAnEmbeddedTypewriterFont() {
    const QString pdf = dir_.filePath(QStringLiteral("font.pdf"));
    std::string text = annual(test::kSections);
    text.replace(text.find("ПЕТРОВ\""), std::string("ПЕТРОВ").size(), "Петров");
    WriteFormPdf(form::LayoutForm(text), pdf);
    QVERIFY(hasLine(pdfLines(pdf), QStringLiteral("ПЕТРОВ-")));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(QLatin1Char('\n'));
    const auto mono = std::find_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.startsWith(QLatin1String("LiberationMono")); });
    QVERIFY2(mono != lines.end(), qPrintable(lines.join(QLatin1Char('\n'))));
    // "... emb sub uni object ID": embedded is the fifth column from the end.
    const QStringList columns = mono->simplified().split(QLatin1Char(' '));
    QVERIFY2(columns.size() > 5 && columns[columns.size() - 5] == QStringLiteral("yes"), qPrintable(*mono));
}

void PrintTest::printerReceivesTheForm() {
    const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
    std::unique_ptr<TFormPrintComponent> component = CreateFormPrintComponent();
    component->SetPrintTiffParam(QString::fromUtf8(kRecipientParameter), QStringLiteral("ИФНС № 1"));
    component->SetPrintTiffFolder(QStringLiteral("/opt/velmar/"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // A printer set up for landscape letter paper still gets A4 portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const TFormResult printed = component->PrintData(annual(test::kSections), printer);
    QVERIFY2(printed.ok(), qPrintable(printed.error));
    QCOMPARE(printed.pages, int(form::LayoutForm(annual(test::kSections)).pages.size()));
    const QStringList lines = pdfLines(pdf);
    QVERIFY2(hasLine(lines, QStringLiteral("ИНН771234567890")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(hasLine(lines, QStringLiteral("1802184---------")));
    QVERIFY2(hasLine(lines, QStringLiteral("ИФНС№1")), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(pdfInfo(pdf).size, QStringLiteral("595x842"));

    // A text that is not a return is refused with a message, nothing printed.
    const TFormResult refused = component->PrintData("<?xml version=\"1.0\"?><a/>", printer);
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error.contains(QStringLiteral("не является файлом декларации")), qPrintable(refused.error));

    // A file asking for more pages than "Стр." can number: refused with the
    // count before anything is drawn, no file written.
    std::string bases;
    for (int i = 0; i < 5000; ++i)
        bases += "<НалБаза Ставка=\"13\"/>";
    const QString bomb = dir_.filePath(QStringLiteral("bomb.pdf"));
    const TFormResult tooLong = component->SavePdf(annual(bases), bomb);
    QVERIFY(!tooLong.ok());
    QVERIFY2(tooLong.error.contains(QStringLiteral("страниц: 500")), qPrintable(tooLong.error));
    QVERIFY(!QFile::exists(bomb));
}

void PrintTest::previewPagesThroughTheFormAndSavesPdf() {
    const QString pdf = dir_.filePath(QStringLiteral("preview.pdf"));
    QWidget owner;
    std::unique_ptr<TFormPrintComponent> component = CreateFormPrintComponent([&](QWidget*) { return pdf; });
    const std::string text = annual(std::string(test::kSections) + test::kSheets);
    int previewPages = -1;
    bool saved = false;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    bool largeAsItsOwner = false;
    // The preview is modal: look at it once it is up, then close it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            previewPages = preview->pageCount();
            zoom = preview->zoomMode();
        }
        largeAsItsOwner = dialog->width() >= 900 && dialog->height() >= 650;
        if (auto* save = dialog->findChild<QAction*>(QStringLiteral("SavePdf"))) {
            saved = save->text() == QStringLiteral("Сохранить в PDF");
            save->trigger();
        }
        dialog->reject();
    });
    owner.resize(1000, 700);
    QVERIFY(component->PreviewData(text, &owner).ok());
    QCOMPARE(previewPages, int(form::LayoutForm(text).pages.size()));
    // The whole page in sight at once, in a window as large as the program's.
    QCOMPARE(zoom, QPrintPreviewWidget::FitInView);
    QVERIFY(largeAsItsOwner);
    QVERIFY(saved);
    QVERIFY(hasLine(pdfLines(pdf), QStringLiteral("ИНН771234567890")));
}

void PrintTest::commandFlow_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("checkCodes"); // problem codes of the two checks, 0 passes
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<bool>("exportFails");
    QTest::addColumn<bool>("noComponent");
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<QString>("officeName");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("checks");

    const QString param = QStringLiteral("param Наименование налогового органа-получателя=ИФНС № 1");
    const QString folder = QStringLiteral("folder /opt/velmar/");
    const QString office = QStringLiteral("ИФНС № 1");
    const QList<int> pass;
    QTest::newRow("preview") << "preview" << pass << 1 << true << "" << false << false << "" << office
                             << QStringList{param, folder, "preview"} << "" << 2;
    QTest::newRow("two copies print twice") << "print" << pass << 2 << true << "" << false << false << "" << office
                                            << QStringList{param, folder, "print", "print"} << "" << 2;
    QTest::newRow("cancelled print dialog prints nothing")
        << "print" << pass << 2 << false << "" << false << false << "" << office << QStringList{param, folder} << ""
        << 2;
    QTest::newRow("first check fails") << "print" << QList<int>{4} << 1 << true << "" << false << false << ""
                                       << office << QStringList{} << "" << 1;
    QTest::newRow("second check fails") << "preview" << QList<int>{0, 4} << 1 << true << "" << false << false << ""
                                        << office << QStringList{} << "" << 2;
    QTest::newRow("export fails") << "preview" << pass << 1 << true << "" << true << false << "" << office
                                  << QStringList{param, folder} << "" << 2;
    QTest::newRow("renderer cannot start") << "preview" << pass << 1 << true << "" << false << true << "" << office
                                           << QStringList{} << "Не найден модуль печати: нет шрифтов" << 2;
    QTest::newRow("printer fails: no further copies")
        << "print" << pass << 3 << true << "" << false << false << "print" << office
        << QStringList{param, folder, "print"} << "Принтер не отвечает" << 2;
    QTest::newRow("preview fails") << "preview" << pass << 1 << true << "" << false << false << "preview" << office
                                   << QStringList{param, folder, "preview"} << "Принтер не отвечает" << 2;
    QTest::newRow("pdf") << "pdf" << pass << 1 << true << "/tmp/f.pdf" << false << false << "" << office
                         << QStringList{param, folder, "pdf /tmp/f.pdf"} << "" << 2;
    QTest::newRow("pdf cancelled") << "pdf" << pass << 1 << true << "" << false << false << "" << office
                                   << QStringList{param, folder} << "" << 2;
    // The form prints the code in its cells; the code again as the name read "7701 7701".
    QTest::newRow("office without a name: nothing beside its code")
        << "preview" << pass << 1 << true << "" << false << false << "" << ""
        << QStringList{QStringLiteral("param Наименование налогового органа-получателя="), folder, "preview"} << ""
        << 2;
}

void PrintTest::commandFlow() {
    QFETCH(QString, command);
    QFETCH(QList<int>, checkCodes);
    QFETCH(int, copies);
    QFETCH(bool, accept);
    QFETCH(QString, pdfName);
    QFETCH(bool, exportFails);
    QFETCH(bool, noComponent);
    QFETCH(QString, failOn);
    QFETCH(QString, officeName);
    QFETCH(QStringList, log);
    QFETCH(QString, error);
    QFETCH(int, checks);

    auto w = window();
    // The page on screen stores its fields into the return before each check:
    // the tax office is typed on the conditions page, which is then left for
    // a page that does not hold the office's name.
    w->findChild<TMaskedEdit*>(QStringLiteral("meInspection"))->setText(QStringLiteral("7701"));
    w->PageButton(TPageId::PersonData)->click();
    QCOMPARE(w->CurrentPageId(), TPageId::PersonData);
    w->Declaration().InspectionName = officeName.toStdString();
    auto* checker = new FakeChecker;
    for (int code : checkCodes)
        checker->results.push_back(code == 0 ? TCheckOutcome{}
                                             : TCheckOutcome{TCheckOutcome::Kind::Problem, 2, uint16_t(code)});
    w->SetChecker(std::unique_ptr<TDeclarationChecker>(checker));

    FakePrintDialogs dialogs;
    dialogs.copies = copies;
    dialogs.accept = accept;
    dialogs.pdfName = pdfName;
    QStringList calls;
    int exports = 0;
    TPrintFlowServices services;
    services.window = w.get();
    TFormMain* main = w.get();
    services.check = [main] { return main->CheckDeclaration(); };
    services.dialogs = &dialogs;
    services.createComponent = [&]() -> std::unique_ptr<TFormPrintComponent> {
        if (noComponent)
            throw std::runtime_error("нет шрифтов");
        return std::make_unique<FakeComponent>(calls, main, failOn);
    };
    services.exportText = [&](const mTDeclaration&) {
        ++exports;
        return exportFails ? std::string("ERROR") : annual(test::kSections);
    };
    services.programFolder = QStringLiteral("/opt/velmar/");
    w->SetPrinter(std::make_unique<TPrintFlow>(std::move(services)));

    if (command == QLatin1String("preview"))
        w->PreviewDocExecute();
    else if (command == QLatin1String("print"))
        w->PrintDocExecute();
    else
        w->SavePdfDocExecute();

    QCOMPARE(calls, log);
    QCOMPARE(dialogs.errors, error.isEmpty() ? QStringList{} : QStringList{error});
    QCOMPARE(checker->runs, checks);
    QCOMPARE(exports > 0, !log.isEmpty()); // no export once a check has failed
    QCOMPARE(dialogs.printDialogs, command == QLatin1String("print") && log.size() >= 2 ? 1 : 0);
    QVERIFY(w->isEnabled());
}

void PrintTest::savePdfFromTheMainWindow() {
    auto w = window();
    auto* checker = new FakeChecker;
    w->SetChecker(std::unique_ptr<TDeclarationChecker>(checker));
    w->Declaration().InspectionCode = "7701";
    w->Declaration().Person->INN = "771234567890";
    w->Declaration().Person->Surname = "Петров";
    w->Declaration().Person->BirthDate = encodeDateOrThrow(1980, 3, 15);
    FakePrintDialogs dialogs;
    dialogs.pdfName = dir_.filePath(QStringLiteral("main.pdf"));
    TFormMain* main = w.get();
    w->SetPrinter(MakePrintFlow(main, [main] { return main->CheckDeclaration(); }, &dialogs,
                                [main](const mTDeclaration&) { return main->ProposedPdfPath(); }));
    // "Сохранить в PDF..." stands in the File menu.
    QAction* savePdf = w->findChild<QAction*>(QStringLiteral("SavePdfDoc"));
    QVERIFY(savePdf);
    // Captions without their keyboard accelerators.
    QCOMPARE(savePdf->text().remove(QLatin1Char('&')), QStringLiteral("Сохранить в PDF..."));
    const QList<QAction*> menus = w->menuBar()->actions();
    QVERIFY(!menus.isEmpty() && menus.first()->text().remove(QLatin1Char('&')) == QStringLiteral("Файл"));
    QVERIFY(menus.first()->menu()->actions().contains(savePdf));
    savePdf->trigger();
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(QLatin1Char('\n'))));
    const QStringList lines = pdfLines(dialogs.pdfName);
    QVERIFY2(hasLine(lines, QStringLiteral("ИНН771234567890")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(hasLine(lines, QStringLiteral("ПЕТРОВ-")));
    QVERIFY(hasLine(lines, QStringLiteral("Раздел2.")));
    // The dialog proposed a name from the return: the taxpayer's surname and the year.
    QCOMPARE(dialogs.proposed, QStringList{QStringLiteral("Петров 3-НДФЛ 2015.pdf")});
    QCOMPARE(checker->runs, 2);
    QVERIFY(w->isEnabled());
}

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
