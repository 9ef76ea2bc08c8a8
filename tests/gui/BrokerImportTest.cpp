// Importing a broker's statement on the desktop: the payments shown before
// anything changes, "Добавить" and "Отмена", the command of the "Файл" menu
// and the button of the foreign-income page, and "Пояснение к расчету".
#include "WindowTestSupport.h"
#include "pages/BrokerImportDialog.h"
#include "tests/import/BrokerFixtures.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace velmar {
namespace {

// The main window's dialogs with the import's questions answered too.
class BrokerDialogs : public test::ScriptedDialogs {
public:
    QStringList StatementFileNames(QWidget*) override { return files; }
    bool ConfirmBrokerImport(QWidget*, const BrokerImportPlan& plan, const BrokerPreview& preview) override {
        shownPayments.push_back(plan.records.size());
        shownCredits.clear();
        for (const BrokerPreviewRow& row : preview.rows)
            shownCredits.push_back(row.taxCredited.units() / Currency::kUnitsPerRouble);
        return confirm;
    }
    void PreviewNote(QWidget*, const form::FormDocument& pages) override {
        notes.clear();
        for (const form::FormPage& page : pages.pages)
            for (const form::TextItem& t : page.texts)
                notes << QString::fromStdString(t.text);
    }

    QStringList files;
    bool confirm = true;
    std::vector<std::size_t> shownPayments;
    std::vector<int64_t> shownCredits;
    QStringList notes;
};

const CurrencyRates& shippedRates() {
    static const CurrencyRates rates = loadCurrencyRates(VELMAR_DATA_DIR "/CurrencyRates.xml");
    return rates;
}

} // namespace

class BrokerImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theDialogShowsEachPaymentAndItsCredit();
    void cancelChangesNothingAndConfirmAdds();
    void aBadRowImportsNothingAndNamesTheRow();
    void theFileMenuAndThePageButtonImport();
    void theNoteShowsTheComputation();

private:
    QString writeStatement(const QString& name, const char* text);
    std::unique_ptr<TFormMain> window();

    QTemporaryDir files_, data_, user_;
    BrokerDialogs dialogs_;
};

void BrokerImportTest::initTestCase() {
    test::PrepareWindowTests();
    QVERIFY(files_.isValid() && data_.isValid() && user_.isValid());
    QVERIFY(QFile::copy(QStringLiteral(VELMAR_DATA_DIR "/CurrencyRates.xml"), data_.filePath("CurrencyRates.xml")));
}

QString BrokerImportTest::writeStatement(const QString& name, const char* text) {
    const QString path = files_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return path;
}

std::unique_ptr<TFormMain> BrokerImportTest::window() {
    dialogs_ = BrokerDialogs();
    TFormMain::Options options;
    options.dialogs = &dialogs_;
    options.dataFolders = {data_.path() + QLatin1Char('/')};
    options.userFolder = user_.path();
    return std::make_unique<TFormMain>(options);
}

void BrokerImportTest::theDialogShowsEachPaymentAndItsCredit() {
    mTDeclaration declaration;
    const BrokerImportPlan plan =
        PlanBrokerImport(declaration, {ReadBrokerStatement(test::kActivityStatement2015, "s.csv")}, &shippedRates(),
                         IncomeDict::loadBuiltIn());
    const BrokerPreview preview = PreviewBrokerImport(declaration, plan);
    TfmBrokerImport dialog(nullptr, plan, preview);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Импорт отчета брокера"));
    QTableWidget* table = dialog.Payments();
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), TfmBrokerImport::ColumnCaptions().size());
    const QStringList first{QStringLiteral("12.02.2015"), QStringLiteral("KO(US1912161007)"), QStringLiteral("840"),
                            QStringLiteral("840 Доллар США"), QStringLiteral("33,00"), QStringLiteral("3,30"),
                            QStringLiteral("66,0585"), QStringLiteral("2179,93"), QStringLiteral("283"),
                            QStringLiteral("218")};
    for (int column = 0; column < first.size(); ++column)
        QCOMPARE(table->item(0, column)->text(), first[column]);
    // The 30 % withheld on the December payment is credited only up to its own Russian tax.
    QCOMPARE(table->item(2, 8)->text(), QStringLiteral("304"));
    QCOMPARE(table->item(2, 9)->text(), QStringLiteral("304"));
    QVERIFY(dialog.Summary()->text().contains(QStringLiteral("Найдено выплат: 4.")));
    QVERIFY(dialog.Summary()->text().contains(QStringLiteral("Пропущено строк (сделки, комиссии, итоги и др.): 9.")));
    // The interest names no country; every payment has its rate.
    QVERIFY(dialog.Summary()->text().contains(QStringLiteral("Страна источника не указана в отчете у выплат: 1;")));
    QVERIFY(!dialog.Summary()->text().contains(QStringLiteral("Курса Банка России нет")));

    auto* yes = dialog.findChild<QPushButton*>(QStringLiteral("bnYes"));
    auto* no = dialog.findChild<QPushButton*>(QStringLiteral("bnCansel"));
    QVERIFY(yes && no);
    QCOMPARE(yes->text(), QStringLiteral("Добавить"));
    QCOMPARE(no->text(), QStringLiteral("Отмена"));
    dialog.show();
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.show();
    QTest::mouseClick(no, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void BrokerImportTest::cancelChangesNothingAndConfirmAdds() {
    const QString path = writeStatement(QStringLiteral("2015.csv"), test::kActivityStatement2015);
    QStringList errors, infos;
    for (const bool confirm : {false, true}) {
        mTDeclaration declaration;
        TBrokerImportQuestions questions;
        questions.showError = [&](const QString& t) { errors << t; };
        questions.showInfo = [&](const QString& t) { infos << t; };
        questions.confirm = [&](const BrokerImportPlan&, const BrokerPreview&) { return confirm; };
        QCOMPARE(ImportBrokerStatements(nullptr, declaration, {path}, &shippedRates(), questions), confirm);
        QCOMPARE(declaration.CurrencyIncomes.Count(), confirm ? 4u : 0u);
        QCOMPARE(bool(declaration.IncomeKinds & kIncomeCurrency), confirm);
        if (confirm) {
            // The same statement again: nothing new, said so, nothing asked.
            questions.confirm = [](const BrokerImportPlan&, const BrokerPreview&) -> bool {
                qFatal("asked to confirm nothing");
            };
            QVERIFY(!ImportBrokerStatements(nullptr, declaration, {path}, &shippedRates(), questions));
            QCOMPARE(declaration.CurrencyIncomes.Count(), 4u);
            QCOMPARE(infos.size(), 1);
            QVERIFY(infos[0].contains(QStringLiteral("уже есть в декларации: 4")));
        }
    }
    QVERIFY(errors.isEmpty());
}

void BrokerImportTest::aBadRowImportsNothingAndNamesTheRow() {
    const QString good = writeStatement(QStringLiteral("good.csv"), test::kActivityStatement2015);
    const QString bad = writeStatement(QStringLiteral("bad.csv"), "Dividends,Header,Currency,Date,Description,Amount\n"
                                                                  "Dividends,Data,USD,2015-02-12,KO(US1912161007) D,33\n"
                                                                  "Dividends,Data,ZZZ,2015-02-13,KO(US1912161007) D,33\n");
    mTDeclaration declaration;
    QStringList errors;
    TBrokerImportQuestions questions;
    questions.showError = [&](const QString& t) { errors << t; };
    questions.showInfo = [](const QString&) {};
    questions.confirm = [](const BrokerImportPlan&, const BrokerPreview&) -> bool { qFatal("asked after an error"); };
    QVERIFY(!ImportBrokerStatements(nullptr, declaration, {good, bad}, &shippedRates(), questions));
    QVERIFY(!declaration.CurrencyIncomes.Exists());
    QCOMPARE(errors, QStringList{QStringLiteral("Файл «%1», строка 3: неизвестный код валюты «ZZZ»").arg(bad)});
}

void BrokerImportTest::theFileMenuAndThePageButtonImport() {
    auto w = window();
    dialogs_.files = {writeStatement(QStringLiteral("menu.csv"), test::kActivityStatement2015)};
    QAction* import = w->findChild<QAction*>(QStringLiteral("ImportBrokerDoc"));
    QVERIFY(import);
    QCOMPARE(import->text().remove(QLatin1Char('&')), QStringLiteral("Импорт отчета брокера..."));

    // Cancelled: the return stays as it was, the page too.
    dialogs_.confirm = false;
    import->trigger();
    QCOMPARE(dialogs_.shownPayments, std::vector<std::size_t>{4});
    QCOMPARE(dialogs_.shownCredits, (std::vector<int64_t>{218, 164, 304, 0}));
    QVERIFY(w->Saved());
    QVERIFY(!w->Declaration().CurrencyIncomes.Exists());
    QCOMPARE(w->CurrentPageId(), TPageId::InitialData);

    // Confirmed: the records on the foreign-income page, its button on, the return changed.
    dialogs_.confirm = true;
    import->trigger();
    QCOMPARE(w->Declaration().CurrencyIncomes.Count(), 4u);
    QVERIFY(!w->Saved());
    QCOMPARE(w->CurrentPageId(), TPageId::ForeignIncome);
    QVERIFY(w->PageButton(TPageId::ForeignIncome)->isEnabled());
    auto* list = w->CurrentPage()->findChild<QTreeView*>(QStringLiteral("lvSourseIncomeInfo"));
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 4);
    // Foreign income is switched on beside what the return had.
    QCOMPARE(w->Declaration().IncomeKinds, uint8_t(kIncomeRF | kIncomeCurrency));
    // The interest names no country: the page is not left until the payer's
    // country is given, as the file needs it.
    dialogs_.checks.clear();
    w->PageButton(TPageId::InitialData)->click();
    QCOMPARE(w->CurrentPageId(), TPageId::ForeignIncome);
    QCOMPARE(dialogs_.checks.size(), std::size_t(1));
    QCOMPARE(dialogs_.checks.front().message, QStringLiteral("По данному источнику выплаты не указан код страны"));
    for (std::size_t i = 0; i < w->Declaration().CurrencyIncomes.Count(); ++i)
        if (w->Declaration().CurrencyIncomes.Item(i).CountryCode.empty())
            w->Declaration().CurrencyIncomes.Item(i).CountryCode = "840";
    // Leaving through the conditions page keeps it on: that page was not left
    // standing with the income kinds of before. (Its check asks for the tax
    // office, which this return has not yet.)
    w->PageButton(TPageId::InitialData)->click();
    QCOMPARE(w->CurrentPageId(), TPageId::InitialData);
    dialogs_.checkAnswers = {int(kCheckSkipAll)};
    w->PageButton(TPageId::ForeignIncome)->click();
    QCOMPARE(w->CurrentPageId(), TPageId::ForeignIncome);
    QCOMPARE(w->Declaration().IncomeKinds, uint8_t(kIncomeRF | kIncomeCurrency));
    QCOMPARE(w->Declaration().CurrencyIncomes.Count(), 4u);

    // The page's own button: another statement, added after the page's click is over.
    dialogs_.files = {writeStatement(QStringLiteral("page.csv"), test::kActivityStatementWithAccount)};
    auto* button = w->CurrentPage()->findChild<QPushButton*>(QStringLiteral("bnImportBroker"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Импорт отчета брокера..."));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(w->Declaration().CurrencyIncomes.Count(), 5u); // the KO payment of February was there
    QTRY_COMPARE(w->CurrentPage()->findChild<QTreeView*>(QStringLiteral("lvSourseIncomeInfo"))->model()->rowCount(), 5);
    QVERIFY(dialogs_.errors.isEmpty());
}

void BrokerImportTest::theNoteShowsTheComputation() {
    auto w = window();
    QAction* note = w->findChild<QAction*>(QStringLiteral("NoteDoc"));
    QVERIFY(note);
    QCOMPARE(note->text().remove(QLatin1Char('&')), QStringLiteral("Пояснение к расчету"));
    // Nothing foreign: said so, no preview.
    note->trigger();
    QVERIFY(dialogs_.notes.isEmpty());
    QCOMPARE(dialogs_.infos.size(), 1);

    dialogs_.files = {writeStatement(QStringLiteral("note.csv"), test::kActivityStatement2015)};
    w->findChild<QAction*>(QStringLiteral("ImportBrokerDoc"))->trigger();
    note->trigger();
    for (const char* text : {"Пояснение к расчету", "KO(US1912161007)", "Итого", "5 802,40", "686"})
        QVERIFY2(dialogs_.notes.contains(QString::fromUtf8(text)), text);
}

} // namespace velmar

QTEST_MAIN(velmar::BrokerImportTest)
#include "BrokerImportTest.moc"
