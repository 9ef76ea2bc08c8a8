// The figure in the main window's status bar and the "Расчет налога" window,
// against the command line's computation of the same return.
#include "GuiTestSupport.h"
#include "app/Main.h"
#include "app/Resources.h"
#include "app/TaxCalculation.h"
#include "app/TaxResult.h"
#include "model/DeclClasses.h"
#include "model/Json.h"

#include <QAction>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmar;

namespace {

// Wages of 800 000 with 104 000 withheld and a flat bought for 3 000 000.
const char* kRefund = R"({"IncomeKinds":1,"InspectionCode":"7701","Person":{"OKTMO":"45382000"},"Standard":{"Granted":0},
  "Sources13":[{"SourceName":"Работодатель","SourceOKTMO":"45382000","TaxWithheld":"104000","TaxComputed":"104000",
    "TaxableIncome":"800000","Incomes":[{"IncomeCode":2000,"IncomeAmount":"800000","Month":12}]}],
  "Property":{"Granted":1,"Objects":[{"ObjectKind":2,"OwnershipRegDate":"20.05.2015","ObjectExpenses":"3000000"}]}})";

// What the XML file calls each figure and what the computation calls it.
const std::map<QString, QString> kFields = {
    {"ДоходОбщ", "TotalIncome"},         {"ДоходОбщНеНал", "ExemptIncome"},   {"ДоходОбщНал", "TaxableIncome"},
    {"СумНалВыч", "Deductions"},         {"СумРасхУм", "ExpensesLosses"},     {"СумДохДивКИК", "DividendIncome"},
    {"НалБаза", "TaxBase"},              {"Исчисл", "TaxComputed"},           {"УдержОбщ", "TaxWithheld"},
    {"УдержОбщМВ", "WithheldMatBenefit"}, {"УплАвФакт", "AdvancesPaid"},      {"ОбщАвУплЗач227.1", "FixedAdvanceCredit"},
    {"УплИнПодлЗач", "ForeignTaxCredit"}, {"ИсчислУпл", "TaxAssessed"},       {"УплПатентЗач", "PatentCredit"},
    {"ТСУплПерЗач", "TradeLevyCredit"},  {"ПодлУпл", "ToPay"},               {"ПодлВозв", "ToRefund"}};
const std::map<QString, QString> kRateLists = {
    {"Ставка 13%", "List1"}, {"Ставка 30%", "List2"}, {"Ставка 35%", "List3"}, {"Ставка 9%", "List4"}, {"Ставка 15%", "List5"}};

Currency money(const QJsonValue& value) { return Currency::parse(value.toString().toStdString()).value_or(Currency::fromUnits(-7)); }

} // namespace

class TaxWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir files_, data_, user_;
    test::ScriptedDialogs dialogs_;

    QString writeReturn(const char* json, const QString& name) {
        const QString path = files_.filePath(name);
        DeclarationFromJsonText(json)->SaveToFile(QFile::encodeName(path).toStdString());
        return path;
    }
    std::unique_ptr<TFormMain> window(const QString& file) {
        TFormMain::Options options;
        options.arguments = {file};
        options.dialogs = &dialogs_;
        options.dataFolders = {data_.path() + QLatin1Char('/')};
        options.userFolder = user_.path();
        return std::make_unique<TFormMain>(options);
    }
    QJsonObject cliCompute(const QString& file) { return QJsonDocument::fromJson(test::cliCompute(file)).object(); }
    TfmTaxCalculation* openCalculation(TFormMain& w) {
        w.findChild<QAction*>(QStringLiteral("TaxCalculationDoc"))->trigger();
        return w.findChild<TfmTaxCalculation*>();
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Ortivex"), QStringLiteral("Velmar 2015")).clear();
        InitVelmarResources();
    }

    void statusFigureFollowsAnEditThatChangesTheTax() {
        auto w = window(writeReturn(kRefund, QStringLiteral("refund.vx5")));
        w->show();
        QTRY_COMPARE(w->TaxFigureText(), QStringLiteral("К возврату: 104 000 ₽"));
        // Working the figure out is no change of the return.
        QVERIFY(w->Saved());
        // A non-resident has no deductions and pays 30%: 240 000 less the 104 000 withheld.
        w->findChild<QRadioButton*>(QStringLiteral("rbNeRez"))->click();
        QTRY_COMPARE(w->TaxFigureText(), QStringLiteral("К уплате: 136 000 ₽"));
        QVERIFY(!w->Saved());
        w->findChild<QRadioButton*>(QStringLiteral("rbSimple"))->click();
        QTRY_COMPARE(w->TaxFigureText(), QStringLiteral("К возврату: 104 000 ₽"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbTaxFigure"))->text(), w->TaxFigureText());
    }

    void calculationShowsWhatTheCommandLineComputes_data() {
        QTest::addColumn<bool>("nonResident");
        QTest::newRow("refund at 13%") << false;
        QTest::newRow("non-resident at 30%") << true;
    }

    void calculationShowsWhatTheCommandLineComputes() {
        QFETCH(bool, nonResident);
        auto declaration = DeclarationFromJsonText(kRefund);
        if (nonResident)
            declaration->ReturnKind = kReturnNonResident;
        const QString file = files_.filePath(QStringLiteral("return.vx5"));
        declaration->SaveToFile(QFile::encodeName(file).toStdString());
        const QJsonObject computed = cliCompute(file);
        QVERIFY2(!computed.isEmpty(), "velmar-cli compute failed");

        auto w = window(file);
        TfmTaxCalculation* calculation = openCalculation(*w);
        QVERIFY(calculation && calculation->isVisible());
        QCOMPARE(calculation->findChild<QLabel*>(QStringLiteral("lbTaxResult"))->text(), w->TaxFigureText());

        // Section 1, line by line.
        auto* section1 = calculation->findChild<QTableWidget*>(QStringLiteral("tblSection1"));
        const QJsonArray lines = computed[QStringLiteral("List6")][QStringLiteral("Lines")].toArray();
        QVERIFY(!lines.isEmpty());
        QCOMPARE(section1->rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            const QJsonObject line = lines[row].toObject();
            QCOMPARE(section1->item(row, 0)->text(), line[QStringLiteral("Kbk")].toString());
            QCOMPARE(section1->item(row, 1)->text(), line[QStringLiteral("Oktmo")].toString());
            const QString amount = MoneyText(money(line[QStringLiteral("Amount")]));
            const QString sign = line[QStringLiteral("Sign")].toString();
            QCOMPARE(section1->item(row, 2)->text(), sign == QLatin1String("1") ? amount : QStringLiteral("0"));
            QCOMPARE(section1->item(row, 3)->text(), sign == QLatin1String("2") ? amount : QStringLiteral("0"));
        }

        // Section 2, rate by rate and figure by figure.
        auto* section2 = calculation->findChild<QTableWidget*>(QStringLiteral("tblSection2"));
        QCOMPARE(section2->columnCount(), 1);
        const QString rate = section2->horizontalHeaderItem(0)->text();
        QCOMPARE(rate, nonResident ? QStringLiteral("Ставка 30%") : QStringLiteral("Ставка 13%"));
        const QJsonObject list = computed[kRateLists.at(rate)].toObject();
        QCOMPARE(section2->rowCount(), int(kFields.size()));
        for (int row = 0; row < section2->rowCount(); ++row) {
            const QString tag = section2->item(row, 0)->toolTip();
            QVERIFY2(kFields.count(tag), qPrintable(tag));
            QCOMPARE(section2->item(row, 0)->text(), MoneyText(money(list[kFields.at(tag)])));
        }
        calculation->close();
    }

    void refusedReturnShowsWhyInsteadOfAFigure() {
        const QString file = writeReturn(R"({"IncomeKinds":1,"Sources13":[{"SourceName":"A","Incomes":[
            {"IncomeCode":2000,"IncomeAmount":"900000000000000","Month":1}]}]})",
                                         QStringLiteral("huge.vx5"));
        auto w = window(file);
        TfmTaxCalculation* calculation = openCalculation(*w);
        QVERIFY(w->TaxFigureText().startsWith(QStringLiteral("Налог не рассчитан: ")));
        QCOMPARE(calculation->findChild<QLabel*>(QStringLiteral("lbTaxResult"))->text(), w->TaxFigureText());
        QVERIFY(!calculation->findChild<QTableWidget*>(QStringLiteral("tblSection1"))->isVisibleTo(calculation));
        QVERIFY(!calculation->findChild<QTableWidget*>(QStringLiteral("tblSection2"))->isVisibleTo(calculation));
    }
};

QTEST_MAIN(TaxWindowTest)
#include "TaxWindowTest.moc"
