// The import of employers' certificates in the desktop program: the preview
// dialog (confirm takes the ticked person data, cancel changes nothing) and
// the command of the main window and of the income page.
#include "GuiTestSupport.h"
#include "app/Main.h"
#include "app/Resources.h"
#include "import/Ndfl2Import.h"
#include "model/RecordWalk.h"
#include "pages/ImputGrazhd.h"
#include "pages/Ndfl2ImportDialog.h"
#include "platform/FileIo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmar;

namespace {

const QString kFixtures = QStringLiteral(VELMAR_NDFL2_FIXTURES);

QString fixture(const char* name) { return kFixtures + QStringLiteral("NO_NDFL2_%1.xml").arg(QLatin1String(name)); }

Ndfl2File read(const char* name) { return readNdfl2File(fixture(name).toStdString()); }

const IncomeDict& dict() {
    static const IncomeDict d = IncomeDict::loadBuiltIn();
    return d;
}

// Answers the import's file dialog and preview from queues.
class ImportDialogs : public test::ScriptedDialogs {
public:
    QStringList OpenNdfl2FileNames(QWidget*) override {
        ++fileDialogs;
        return files;
    }
    bool ConfirmNdfl2Import(QWidget*, Ndfl2ImportPlan& plan) override {
        previewed.push_back(plan.certificates.size());
        for (auto& choice : plan.personChoices)
            choice.takeCertificate = takePerson;
        return confirm;
    }
    QStringList files;
    bool confirm = false;
    bool takePerson = false;
    int fileDialogs = 0;
    std::vector<size_t> previewed;
};

} // namespace

class Ndfl2ImportTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir data_;
    QTemporaryDir user_;
    ImportDialogs dialogs_;

    std::unique_ptr<TFormMain> window() {
        TFormMain::Options options;
        options.dialogs = &dialogs_;
        options.dataFolders = {data_.path() + QLatin1Char('/')};
        options.userFolder = user_.path();
        return std::make_unique<TFormMain>(options);
    }

    // A return of Иванов holding the salary certificate, with another
    // passport number than the certificates give.
    std::unique_ptr<mTDeclaration> ivanov() {
        auto d = planNdfl2Import({read("salary")}, nullptr, dict()).finish();
        d->Person->DocSeriesNumber = "45 99 000001";
        return d;
    }

private slots:
    void initTestCase();
    void init() { dialogs_ = ImportDialogs(); }
    void previewListsWhatChanges();
    void citizenshipIsNamedFromTheCountryDirectory();
    void confirmTakesTheTickedPersonData();
    void cancelKeepsThePlan();
    void fileMenuImportsAfterConfirming();
    void cancelledImportChangesNothing();
    void badFileIsReportedAndNothingChanges();
    void incomePageButtonImports();
};

void Ndfl2ImportTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015")).clear();
    InitVelmarResources();
}

// A foreign citizenship takes its name from the country directory the window
// loaded; a code the directory lacks leaves the name empty.
void Ndfl2ImportTest::citizenshipIsNamedFromTheCountryDirectory() {
    for (const auto& [countries, name] :
         {std::pair{std::vector<CodeName>{{"643", "Россия"}, {"860", "Узбекистан"}}, std::string("Узбекистан")},
          std::pair{std::vector<CodeName>{{"643", "Россия"}}, std::string()}}) {
        const TCountryDirectory directory(countries);
        const auto d =
            planNdfl2Import({read("nonresident30")}, nullptr, dict(), PagesNdfl2ImportOptions(&directory)).finish();
        QCOMPARE(d->Person->CountryCode, std::string("860"));
        QCOMPARE(d->Person->CountryName, name);
    }
}

void Ndfl2ImportTest::previewListsWhatChanges() {
    const auto into = ivanov();
    Ndfl2ImportPlan plan = planNdfl2Import({read("salary_corr01"), read("two_people")}, into.get(), dict(),
                                           PagesNdfl2ImportOptions());
    TfmNdfl2Import dialog(nullptr, plan);
    QTableWidget* table = dialog.twCertificates();
    QCOMPARE(table->rowCount(), 2);
    // In the order they apply: corrections after first certificates.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("№ 3\nNO_NDFL2_two_people.xml"));
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("добавляется"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("№ 17 (корр. 01)\nNO_NDFL2_salary_corr01.xml"));
    QCOMPARE(table->item(1, 1)->text(),
             QStringLiteral("ООО \"Ромашка\"\nИНН 7701234567, КПП 770101001, ОКТМО 45379000"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("13%"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("185000"));
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("23530"));
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("заменяет источник в декларации"));

    QVERIFY(dialog.twPerson());
    QCOMPARE(dialog.twPerson()->rowCount(), 1);
    QCOMPARE(dialog.twPerson()->item(0, 1)->text(), QStringLiteral("21 45 99 000001"));
    QCOMPARE(dialog.twPerson()->item(0, 2)->text(), QStringLiteral("21 45 08 123456"));
    QCOMPARE(dialog.twPerson()->item(0, 2)->checkState(), Qt::Unchecked);
    QVERIFY(dialog.lbNotes()->text().contains(
        QStringLiteral("Пропущена справка другого лица: NO_NDFL2_two_people.xml: Петрова Мария Андреевна")));

    Ndfl2ImportPlan annul = planNdfl2Import({read("salary_annul99")}, into.get(), dict());
    TfmNdfl2Import annulDialog(nullptr, annul);
    QCOMPARE(annulDialog.twCertificates()->item(0, 5)->text(),
             QStringLiteral("аннулирующая: доходы агента удаляются из декларации"));
    QVERIFY(annulDialog.lbNotes()->text().startsWith(QStringLiteral("Аннулирующие справки удалят")));
}

void Ndfl2ImportTest::confirmTakesTheTickedPersonData() {
    const auto into = ivanov();
    Ndfl2ImportPlan plan = planNdfl2Import({read("salary")}, into.get(), dict());
    TfmNdfl2Import dialog(nullptr, plan);
    dialog.show();
    dialog.twPerson()->item(0, 2)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog.bnYes(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(plan.personChoices[0].takeCertificate);
    QCOMPARE(plan.finish()->Person->DocSeriesNumber, std::string("45 08 123456"));
}

void Ndfl2ImportTest::cancelKeepsThePlan() {
    const auto into = ivanov();
    Ndfl2ImportPlan plan = planNdfl2Import({read("salary")}, into.get(), dict());
    TfmNdfl2Import dialog(nullptr, plan);
    dialog.show();
    dialog.twPerson()->item(0, 2)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog.bnNo(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!plan.personChoices[0].takeCertificate);
}

void Ndfl2ImportTest::fileMenuImportsAfterConfirming() {
    auto w = window();
    QAction* action = w->findChild<QAction*>(QStringLiteral("ImportNdfl2Doc"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&Импорт справки 2-НДФЛ..."));
    dialogs_.files = {fixture("salary"), fixture("child"), fixture("agent_person")};
    dialogs_.confirm = true;
    action->trigger();
    QCOMPARE(dialogs_.previewed, std::vector<size_t>{3});
    const mTDeclaration& d = w->Document().Declaration();
    QCOMPARE(d.Sources13.Count(), size_t(3));
    QCOMPARE(d.Person->Surname, std::string("Иванов"));
    QCOMPARE(d.Standard->Children, 2);
    QVERIFY(!w->Document().Saved());
    QCOMPARE(w->CurrentPageId(), TPageId::RussianIncome);
    QVERIFY(w->PageButton(TPageId::RussianIncome)->isEnabled());
}

void Ndfl2ImportTest::cancelledImportChangesNothing() {
    auto w = window();
    dialogs_.files = {fixture("salary")};
    dialogs_.confirm = true;
    w->ImportNdfl2DocExecute();
    w->Document().SetSaved(true);
    w->CurrentPage()->SaveData();
    const mTDeclaration before(w->Document().Declaration());

    dialogs_.files = {fixture("salary_corr01")};
    dialogs_.confirm = false;
    dialogs_.takePerson = true;
    w->ImportNdfl2DocExecute();
    QCOMPARE(dialogs_.previewed.size(), size_t(2));
    QVERIFY(EqualRecords(before, w->Document().Declaration()));
    QVERIFY(w->Document().Saved());
}

void Ndfl2ImportTest::badFileIsReportedAndNothingChanges() {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("NO_NDFL2_bad.xml"));
    replaceFile(bad.toStdString(), "<?xml version=\"1.0\"?><Файл ВерсФорм=\"5.03\"/>");
    auto w = window();
    w->CurrentPage()->SaveData();
    const mTDeclaration before(w->Document().Declaration());
    dialogs_.files = {fixture("salary"), bad};
    dialogs_.confirm = true;
    w->ImportNdfl2DocExecute();
    QVERIFY(dialogs_.previewed.empty());
    QCOMPARE(dialogs_.errors,
             QStringList{QStringLiteral("Файл \"NO_NDFL2_bad.xml\": версия формата 5.03; принимаются справки 2-НДФЛ "
                                        "формата 5.04")});
    QVERIFY(EqualRecords(before, w->Document().Declaration()));
    QVERIFY(w->Document().Saved());
}

void Ndfl2ImportTest::incomePageButtonImports() {
    auto w = window();
    w->show();
    QVERIFY(w->PageButton(TPageId::RussianIncome)->isEnabled());
    w->Pages().ShowPage(static_cast<int>(TPageId::RussianIncome));
    QCOMPARE(w->CurrentPageId(), TPageId::RussianIncome);
    auto* button = w->CurrentPage()->findChild<QPushButton*>(QStringLiteral("bnImportNdfl2"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Импорт справки 2-НДФЛ..."));
    dialogs_.files = {fixture("salary")};
    dialogs_.confirm = true;
    QTest::mouseClick(button, Qt::LeftButton);
    // The page that was clicked is rebuilt by the import, after its click is over.
    QTRY_COMPARE(dialogs_.fileDialogs, 1);
    QCOMPARE(w->Document().Declaration().Sources13.Count(), size_t(1));
    QCOMPARE(w->CurrentPageId(), TPageId::RussianIncome);
}

QTEST_MAIN(Ndfl2ImportTest)
#include "Ndfl2ImportTest.moc"
