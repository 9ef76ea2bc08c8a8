// Pictures of the main window in a few states, for looking at the layout
// without a desktop: QT_QPA_PLATFORM=offscreen velmar_screens OUTPUT_FOLDER
#include "app/Desktop.h"
#include "app/Main.h"
#include "app/MainRules.h"
#include "app/TaxCalculation.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "app/Resources.h"
#include "model/Json.h"
#include "pages/BrokerImportDialog.h"
#include "pages/CheckError.h"
#include "pages/ContainerFrame.h"
#include "pages/DateEdit.h"
#include "pages/Input13Income.h"
#include "pages/InputIncomeCode.h"
#include "pages/Input13SourseIncome.h"
#include "pages/Input30SourseIncome.h"
#include "pages/Input35SourseIncome.h"
#include "pages/Input9SourseIncome.h"
#include "pages/InputDocType.h"
#include "pages/InputRegionName.h"
#include "platform/qt/HelpViewer.h"
#include "pages/ContainerFrame.h"
#include "pages/InputConstructionObject.h"
#include "pages/InputPens.h"
#include "pages/Ndfl2ImportDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>

#include <cstdio>
#include <vector>
#include <cstdlib>

namespace {

// A control of the window by name; the tool stops with the name when the page
// shown has no such control, instead of crashing on it.
template <class W>
W* control(QWidget& root, const char* name) {
    W* widget = root.findChild<W*>(QLatin1String(name));
    if (!widget) {
        std::fprintf(stderr, "velmar_screens: no control %s on the page shown\n", name);
        std::exit(1);
    }
    return widget;
}


using namespace velmar;

// Answers every question without a window.
class SilentDialogs : public TUserDialogs {
public:
    Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::No; }
    bool AskYesNo(QWidget*, const QString&) override { return true; }
    void ShowError(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void ShowInfo(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString OpenFileName(QWidget*) override { return {}; }
    QString SaveFileName(QWidget*) override { return {}; }
    QString FolderName(QWidget*) override { return {}; }
    int AskCheck(QWidget*, const TCheckRequest&) override { return kCheckFix; }
    int AskCheckAll(QWidget*, const TCheckRequest&) override { return kCheckFix; }
    void ShowAbout(QWidget*) override {}
    bool OpenHelp(const QString&) override { return false; }
};

// Wages of 800 000 with 104 000 withheld and a flat bought for 3 000 000.
// An employer's certificate whose taxpayer's passport differs from the return's,
// with a child deduction: the import preview with every part shown.
const char* const kNdfl2Example = R"(<?xml version="1.0" encoding="UTF-8"?>
<Файл ИдФайл="NO_NDFL2_example" ВерсПрог="1.0" ВерсФорм="5.04">
<СвРекв ОКТМО="45379000" ОтчетГод="2015" ПризнакФ="1"><СвЮЛ ИННЮЛ="7701234567" КПП="770101001"/></СвРекв>
<Документ КНД="1151078" ДатаДок="15.02.2016" НомСпр="17" ОтчетГод="2015" Признак="1" НомКорр="01" КодНО="7701">
<Подписант ПрПодп="1"/>
<СвНА ОКТМО="45379000"><СвНАЮЛ НаимОрг="ООО &quot;Ромашка&quot;" ИННЮЛ="7701234567" КПП="770101001"/></СвНА>
<ПолучДох ИННФЛ="771234567859" Статус="1" ДатаРожд="12.04.1980" Гражд="643">
<ФИО Фамилия="Иванов" Имя="Иван" Отчество="Иванович"/><УдЛичнФЛ КодУдЛичн="21" СерНомДок="45 08 123456"/></ПолучДох>
<СведДох Ставка="13"><ДохВыч><СвСумДох Месяц="01" КодДоход="2000" СумДоход="50000.00"/>
<СвСумДох Месяц="02" КодДоход="2000" СумДоход="50000.00"/></ДохВыч>
<НалВычССИ><ПредВычССИ КодВычет="114" СумВычет="2800.00"/><ПредВычССИ КодВычет="320" СумВычет="10000.00"/></НалВычССИ>
<СумИтНалПер СумДохОбщ="100000.00" НалБаза="87200.00" НалИсчисл="11336" АвансПлатФикс="0" НалУдерж="11336"
 НалПеречисл="11336" НалУдержЛиш="0" НалНеУдерж="0"/></СведДох></Документ></Файл>)";

const char* kRefundExample = R"({"IncomeKinds":1,"InspectionCode":"7701","Person":{"OKTMO":"45382000"},
  "Standard":{"Granted":0},"Sources13":[{"SourceName":"Работодатель","SourceOKTMO":"45382000","TaxWithheld":"104000",
    "TaxComputed":"104000","TaxableIncome":"800000","Incomes":[{"IncomeCode":2000,"IncomeAmount":"800000","Month":12}]}],
  "Property":{"Granted":1,"Objects":[{"ObjectKind":2,"OwnershipRegDate":"20.05.2015","ObjectExpenses":"3000000"}]}})";

// Lets timers that follow a change fire.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A return with deductions of every kind, for the deduction pages.
const char* const kDeductionReturn = R"({
  "InspectionCode": "7701", "IncomeKinds": 1, "Person": {"OKTMO": "45382000"},
  "Sources13": [{"SourceName": "ООО Ромашка", "SourceOKTMO": "45382000", "StandardBySource": 1, "TaxWithheld": "65000",
                 "Incomes": [{"IncomeCode": 2000, "IncomeAmount": "500000", "Month": 12}]}],
  "Standard": {"Granted": 1, "PersonalCode": 110, "ParentStatus": 101, "ChildrenConst": 1, "Children": 2,
    "HasCodeByMonth": 1, "CodeByMonth": [2,2,2,0,0,0,1,1,1,1,1,1]},
  "Social": {"Granted": 1, "Medical": "45000", "SelfEducation": "30000", "ChildEducation": ["50000", "42000"],
    "Pensions": [{"ContractKind": 1, "OrgName": "АО НПФ Будущее", "OrgINN": "7707083893", "OrgKPP": "770701001",
                  "ContractNumber": "НПО-12/45", "ContractDate": "15.01.2015", "Contribution": "24000",
                  "ContributionToDeduct": "24000"}]},
  "Property": {"Granted": 1, "CarriedOverMain": "0", "Objects": [
    {"ObjectKind": 2, "OwnershipKind": 1, "TaxpayerSign": 1, "PostIndex": "125009", "RegionCode": "77",
     "City": "Москва", "Street": "Тверская", "House": "12", "Flat": "34", "OwnershipRegDate": "15.04.2015",
     "PrivilegeStartDate": "01.01.2015", "ShareNumerator": 1, "ShareDenominator": 1,
     "ObjectExpenses": "2500000", "ObjectInterest": "300000"}]},
  "Securities": {"LossCB": ["15000","0","0","0","0","0","0","0","0","0"]}
})";

void save(QWidget& widget, const QString& path) {
    QApplication::processEvents();
    if (!widget.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The window sizes each page is shown at: the smallest the window allows, a
// small laptop's and a 1366 x 768 screen's, or those given on the command line.
struct ShotSize {
    QSize size;
    QString name;
};
std::vector<ShotSize> gSizes;

void saveAtSizes(QWidget& window, const QString& base) {
    for (const ShotSize& shot : gSizes) {
        window.resize(shot.size);
        save(window, base + QLatin1Char('-') + shot.name + QStringLiteral(".png"));
    }
}


// Records as a user would have entered them, for the list pages.
void addSampleRecords(mTDeclaration& d) {
    mTCurrencyIncome dividend;
    dividend.SourceName = "Interactive Brokers LLC";
    dividend.CountryCode = "840";
    dividend.IncomeCode = 1010;
    dividend.IncomeCodeRate = 14;
    dividend.IncomeCodeName = "Дивиденды";
    dividend.IncomeDate = encodeDateOrThrow(2015, 12, 31);
    dividend.TaxPaymentDate = encodeDateOrThrow(2015, 12, 31);
    dividend.CurrencyCode = "840";
    dividend.CurrencyName = "Доллар США";
    dividend.AutoExchange = 1;
    dividend.IncomeDateRate = dividend.TaxDateRate = Currency::fromUnits(728827);
    dividend.IncomeDateUnits = dividend.TaxDateUnits = 1;
    dividend.SetIncomeInCurrency(Currency::fromRoubles(10));
    dividend.SetTaxInCurrency(Currency::fromRoubles(1));
    d.CurrencyIncomes.Append(dividend);
    dividend.SourceName = "Deutsche Bank AG";
    dividend.CountryCode = "276";
    d.CurrencyIncomes.Append(dividend);

    mTBusinessNew lawyer;
    lawyer.ActivityKind = "1";
    lawyer.ActivityCode = "69.10";
    lawyer.HasDocumentedExpenses = 0;
    lawyer.BusinessIncome = Currency::fromKopecks(123457);
    lawyer.ExpensesWithoutDocuments = Currency::fromKopecks(24691);
    d.Businesses.Append(lawyer);
    mTBusinessNew notary;
    notary.ActivityKind = "2";
    notary.BusinessIncome = Currency::fromRoubles(500000);
    notary.TotalExpenses = notary.OtherExpenses = Currency::fromRoubles(120000);
    d.Businesses.Append(notary);
}

// A few sources in every list of income received in Russia.
void fillRussianIncome(mTDeclaration& d) {
    if (!(d.IncomeKinds & kIncomeRF))
        d.SetIncomeKinds(d.IncomeKinds | kIncomeRF);
    const char* names[] = {"ООО \"Ромашка\"", "АО \"Северсталь-Инвест\"", "ИП Петров Петр Петрович"};
    for (const char* name : names) {
        mTThirteenPercent s;
        s.SourceName = name;
        s.SourceINN = "7707083893";
        s.SourceKPP = "770701001";
        s.SourceOKTMO = "45382000";
        s.TaxableIncome = Currency::fromRoubles(600000);
        s.TaxComputed = Currency::fromRoubles(78000);
        s.TaxWithheld = Currency::fromRoubles(78000);
        for (uint16_t m = 1; m <= 12; ++m) {
            mTSourseIncome i;
            i.IncomeCode = 2000;
            i.IncomeCodeName = "Вознаграждение за выполнение трудовых или иных обязанностей";
            i.IncomeAmount = Currency::fromUnits(500000000 + m * 1234500);
            i.Month = m;
            s.Incomes.AddIncome(i);
        }
        mTSourseIncome farm;
        farm.IncomeCode = 2791;
        farm.IncomeAmount = Currency::fromRoubles(20000);
        farm.DeductionCode = 509;
        farm.DeductionAmount = Currency::fromRoubles(20000);
        farm.Month = 7;
        s.Incomes.AddIncome(farm);
        d.Sources13.Append(mTThirteenPercent(s));
        d.Sources13NR.Append(mTThirteenPercent(s));
        mTThirtyPercent one;
        one.SourceName = name;
        one.TotalIncome = Currency::fromRoubles(100000);
        one.TaxableIncome = one.TotalIncome;
        one.TaxComputed = Currency::fromRoubles(13000);
        one.TaxWithheld = Currency::fromRoubles(13000);
        d.DividendSources.Append(mTThirtyPercent(one));
        d.Sources9.Append(mTThirtyPercent(one));
        mTThirtyFivePercent prize;
        prize.SourceName = name;
        prize.IncomeCode = 2740;
        prize.TotalIncome = Currency::fromRoubles(6000);
        prize.DeductionCode = 505;
        prize.DeductionAmount = Currency::fromRoubles(4000);
        prize.TaxWithheld = Currency::fromRoubles(700);
        d.Sources35.Append(mTThirtyFivePercent(prize));
    }
}

// Two investment partnerships, one with an operation of every kind.
void addSamplePartnerships(mTDeclaration& d) {
    if (!(d.IncomeKinds & kIncomeInvestTov))
        d.SetIncomeKinds(d.IncomeKinds | kIncomeInvestTov);
    mTInvestTov fund;
    fund.SourceName = "Инвестиционное товарищество \"Северный фонд\"";
    fund.SourceINN = "7707083893";
    fund.SourceKPP = "770701001";
    fund.SourceOKTMO = "45382000";
    for (int32_t kind = 1; kind <= 6; ++kind) {
        InvestIncomeItem item;
        item.OperationKind = kind;
        item.IncomeAmount = Currency::fromKopecks(10000000 * kind + 5050);
        item.ExpenseShare = Currency::fromRoubles(40000 * kind);
        if (kind != 6) {
            item.ManagerExpenses = Currency::fromRoubles(kind == 1 ? 12000 : 0);
            item.PriorYearsLoss = Currency::fromRoubles(kind == 2 ? 30000 : 0);
        }
        fund.Incomes.AddIncome(item);
    }
    fund.TaxableIncome = Currency::fromRoubles(1500000);
    fund.TaxComputed = fund.TaxWithheld = Currency::fromRoubles(195000);
    d.InvestPartnerships.Append(mTInvestTov(fund));
    mTInvestTov small;
    small.SourceName = "ИТ \"Венчур\"";
    small.SourceOKTMO = "45382000";
    d.InvestPartnerships.Append(mTInvestTov(small));
}

// Every inner page of "Доходы, полученные в РФ" at every size.
void saveRussianIncome(TFormMain& main, const QString& out, const QString& kind) {
    main.PageButton(TPageId::RussianIncome)->click();
    auto* container = control<TContainerFrame>(main, "TfrRussianIncome");
    if (!container)
        return;
    for (int inner = 0; inner < container->InnerPageCount(); ++inner) {
        if (!container->InnerPageShown(inner))
            continue;
        container->ShowInnerPage(inner, 1);
        saveAtSizes(main, out + QStringLiteral("income-%1-%2").arg(kind).arg(inner));
    }
}

void saveIncomeDialogs(const QString& out) {
    auto fix = [](const TCheckRequest&) { return int(kCheckFix); };
    TfmInput13SourseIncome source(nullptr, fix, true);
    source.SetValues({"ООО \"Ромашка\"", "7707083893", "770701001", "45382000", 1});
    source.show();
    save(source, out + QStringLiteral("dialog-13-source.png"));
    TfmInput13Income income(nullptr, fix, TIncomeItemMode::Resident);
    mTSourseIncome item;
    item.IncomeCode = 1211;
    item.IncomeAmount = Currency::fromRoubles(15000);
    item.DeductionCode = 510;
    item.DeductionAmount = Currency::fromRoubles(12000);
    item.Month = 3;
    income.SetItem(item);
    income.show();
    save(income, out + QStringLiteral("dialog-13-income.png"));
    TfmInput9SourseIncome nine(nullptr, fix);
    nine.show();
    save(nine, out + QStringLiteral("dialog-9.png"));
    TfmInput30SourseIncome dividends(nullptr, fix, kReturnResident);
    dividends.show();
    save(dividends, out + QStringLiteral("dialog-dividends.png"));
    TfmInput35SourseIncome prize(nullptr, fix);
    mTThirtyFivePercent record;
    record.SourceName = "ООО \"Лотерея\"";
    record.IncomeCode = 2740;
    record.TotalIncome = Currency::fromRoubles(6000);
    record.DeductionCode = 505;
    record.DeductionAmount = Currency::fromRoubles(4000);
    prize.SetRecord(record);
    prize.show();
    save(prize, out + QStringLiteral("dialog-35.png"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(MakeVelmarStyle());
    LoadQtTranslations();
    InitVelmarResources();
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmar_screens OUTPUT_FOLDER [WIDTHxHEIGHT ...]\n");
        return 2;
    }
    gSizes.push_back({QSize(TFormMain::kMinimumWidth, TFormMain::kMinimumHeight), QStringLiteral("minimum")});
    QStringList asked;
    for (int i = 2; i < argc; ++i)
        asked << QString::fromLocal8Bit(argv[i]);
    if (asked.isEmpty())
        asked = {QStringLiteral("1024x700"), QStringLiteral("1366x768")};
    for (const QString& text : asked) {
        const QStringList parts = text.split(QLatin1Char('x'));
        const int width = parts.value(0).toInt(), height = parts.value(1).toInt();
        if (parts.size() != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "velmar_screens: a size is WIDTHxHEIGHT, not %s\n", qPrintable(text));
            return 2;
        }
        gSizes.push_back({QSize(width, height), text});
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    SilentDialogs dialogs;
    TFormMain::Options options;
    options.dialogs = &dialogs;
    TFormMain main(options);
    main.show();

    save(main, out + QStringLiteral("main-default.png"));
    saveAtSizes(main, out + QStringLiteral("main"));

    main.resize(1000, 700);
    control<QRadioButton>(main, "rb4ndfl")->click();
    control<QRadioButton>(main, "rbGiveByMail")->click();
    save(main, out + QStringLiteral("main-4ndfl.png"));
    control<QRadioButton>(main, "rbNeRez")->click();
    save(main, out + QStringLiteral("main-nonresident.png"));
    control<QRadioButton>(main, "rbSimple")->click();
    for (const char* box : {"chbIncomeInquiry", "chbIncomeCurrency", "chbInvestTov"})
        control<QAbstractButton>(main, box)->click();
    control<QRadioButton>(main, "rbGiveTrustFase")->click();
    save(main, out + QStringLiteral("main-resident-boxes.png"));

    // The income received in Russia of a resident and of a non-resident.
    main.PageButton(TPageId::InitialData)->click();
    control<QRadioButton>(main, "rbSimple")->click();
    control<QRadioButton>(main, "rbGiveSelf")->click(); // a representative needs a name first
    control<QLineEdit>(main, "meInspection")->setText(QStringLiteral("7701"));
    if (auto* box = control<QAbstractButton>(main, "chbIncomeInquiry"); box && !box->isChecked())
        box->click();
    fillRussianIncome(main.Declaration());
    saveRussianIncome(main, out, QStringLiteral("resident"));
    main.PageButton(TPageId::InitialData)->click();
    control<QRadioButton>(main, "rbNeRez")->click();
    saveRussianIncome(main, out, QStringLiteral("nonresident"));
    saveIncomeDialogs(out);

    main.PageButton(TPageId::InitialData)->click();
    control<QLineEdit>(main, "meInspection")->setText(QStringLiteral("7701"));
    control<QRadioButton>(main, "rbGiveSelf")->click();
    control<QRadioButton>(main, "rb4ndfl")->click();
    main.PageButton(TPageId::PersonData)->click();
    save(main, out + QStringLiteral("person-name-4ndfl.png"));
    // Enough for the estimated-income name page to let the user go.
    const auto type = [&](const char* name, const char* text) {
        control<QLineEdit>(main, name)->setText(QString::fromUtf8(text));
    };
    type("meSurName", "Константинопольский");
    type("meName", "Александр");
    type("mePatronymic", "Вячеславович");
    type("meINN", "770100000079");
    type("meOKATO", "45382000");
    // The annual return's name page asks for the birth date before the user goes on.
    control<TDateEdit>(main, "dtBirthDate")->setDate(QDate(1975, 4, 12));

    // The foreign-income and business pages with records, at the smallest
    // window and the others.
    main.PageButton(TPageId::InitialData)->click();
    control<QRadioButton>(main, "rbSimple")->click();
    for (const char* kind : {"chbIncomeCurrency", "chbIncomeBusiness", "chbInvestTov"})
        if (auto* box = control<QAbstractButton>(main, kind); !box->isChecked())
            box->click();
    main.PageButton(TPageId::PersonData)->click();
    addSampleRecords(main.Declaration());
    addSamplePartnerships(main.Declaration());
    for (auto [page, name] : {std::pair{TPageId::ForeignIncome, "currency"}, std::pair{TPageId::BusinessIncome, "business"},
                               std::pair{TPageId::InvestTov, "partnerships"}}) {
        main.PageButton(page)->click();
        saveAtSizes(main, out + QStringLiteral("page-%1").arg(QLatin1String(name)));
    }
    // Roubles beyond any amount: the rouble sum says so instead of a number.
    main.PageButton(TPageId::ForeignIncome)->click();
    control<QLineEdit>(main, "meCurrencyExchange")->setText(QStringLiteral("9999,9999"));
    control<QLineEdit>(main, "meIncomeCurrencySum")->setText(QStringLiteral("999999999999"));
    save(main, out + QStringLiteral("page-currency-roubles-too-large.png"));
    control<QLineEdit>(main, "meCurrencyExchange")->setText(QStringLiteral("72,8827"));
    control<QLineEdit>(main, "meIncomeCurrencySum")->setText(QStringLiteral("10"));
    main.resize(1000, 700);

    // The deduction pages with data, at every size.
    const QString sample = QDir::temp().filePath(QStringLiteral("velmar-screens-deductions.vx5"));
    DeclarationFromJsonText(kDeductionReturn)->SaveToFile(sample.toStdString());
    TFormMain::Options withReturn = options;
    withReturn.arguments = {sample};
    TFormMain deductions(withReturn);
    deductions.show();
    deductions.PageButton(TPageId::Deduction)->click();
    auto* container = dynamic_cast<TContainerFrame*>(deductions.CurrentPage());
    if (!container)
        std::fprintf(stderr, "the deductions page did not open (income kinds %d, button %d)\n",
                     deductions.Declaration().IncomeKinds, deductions.PageButton(TPageId::Deduction)->isEnabled());
    for (int inner = 0; container && inner < 2; ++inner) {
        container->ShowInnerPage(inner, 0);
        const QString name = QStringLiteral("deduct-%1").arg(inner);
        saveAtSizes(deductions, out + name);
        // The lower part of the page.
        if (auto* scroll = container->InnerPage()->findChild<QScrollArea*>()) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            save(deductions, out + name + QStringLiteral("-end.png"));
        }
    }
    const mTDeclaration& d = deductions.Declaration();
    TfmConstructionObject object(nullptr, d.Property->ObjectItem(0));
    object.show();
    save(object, out + QStringLiteral("deduct-object-dialog.png"));
    object.resize(object.minimumSizeHint());
    save(object, out + QStringLiteral("deduct-object-dialog-minimum.png"));
    TfmPens pens(nullptr, d.Social->PensionItem(0));
    pens.show();
    save(pens, out + QStringLiteral("deduct-pens-dialog.png"));
    TfmChildEducation education(nullptr, d.Social->ChildEducation.at(0));
    education.show();
    save(education, out + QStringLiteral("deduct-education-dialog.png"));

    {
        mTDeclaration into;
        into.SetIncomeKinds(kIncomeRF);
        into.Person->Surname = "Иванов";
        into.Person->INN = "771234567859";
        into.Person->DocTypeCode = 21;
        into.Person->DocSeriesNumber = "45 99 000001";
        auto source = std::make_unique<mTThirteenPercent>();
        source->SourceName = "ООО \"Ромашка\"";
        source->SourceINN = "7701234567";
        source->SourceKPP = "770101001";
        source->SourceOKTMO = "45379000";
        into.Sources13.Append(std::move(source));
        Ndfl2ImportPlan plan = planNdfl2Import({readNdfl2(kNdfl2Example, "NO_NDFL2_example.xml")}, &into,
                                               IncomeDict::loadBuiltIn(), PagesNdfl2ImportOptions());
        TfmNdfl2Import preview(nullptr, plan);
        preview.show();
        save(preview, out + QStringLiteral("ndfl2-import-preview.png"));
    }

    TfmCheckError check({QStringLiteral("Задание условий"), QStringLiteral("Не введен номер инспекции"), true, true});
    check.show();
    save(check, out + QStringLiteral("check-error.png"));
    // A long section in the caption, and no skip where the check allows none.
    TfmCheckError fixOnly({QStringLiteral("Доходы, облагаемые по ставке 13%"),
                           QStringLiteral("Не заполнено поле \"Наименование источника выплаты\""), false, false});
    fixOnly.show();
    save(fixOnly, out + QStringLiteral("check-error-fix-only.png"));
    // The longest kind of message: a value too long for the paper blank.
    TfmCheckError blank({QStringLiteral("Бланк декларации"),
                         QStringLiteral("Титульный лист \"Кем выдан\": значение \"ОТДЕЛЕНИЕМ УПРАВЛЕНИЯ ФЕДЕРАЛЬНОЙ "
                                        "МИГРАЦИОННОЙ...\" не помещается в ячейки бланка. На бланке декларации оно не "
                                        "уместится: сократите его (например, общепринятыми сокращениями) или подайте "
                                        "декларацию в электронном виде"),
                         true, true});
    blank.show();
    save(blank, out + QStringLiteral("check-error-blank.png"));

    // The income and deduction codes with their names, in numerical order.
    const IncomeDict incomeDict = IncomeDict::loadBuiltIn();
    TfmInputIncomeCode incomeCodes(nullptr, incomeDict, "1510", "13", false);
    incomeCodes.show();
    save(incomeCodes, out + QStringLiteral("dialog-income-code.png"));
    TfmInputDeductCode deductCodes(nullptr, incomeDict, "1511", "903", true);
    deductCodes.show();
    save(deductCodes, out + QStringLiteral("dialog-deduction-code.png"));

    // The keyboard's focus mark on a page button and on an edit.
    main.PageButton(TPageId::InitialData)->click();
    main.activateWindow();
    main.PageButton(TPageId::PersonData)->setFocus(Qt::TabFocusReason);
    save(main, out + QStringLiteral("focus-page-button.png"));
    if (auto* edit = control<QLineEdit>(main, "meInspection"))
        edit->setFocus(Qt::TabFocusReason);
    save(main, out + QStringLiteral("focus-edit.png"));

    // The annual return's taxpayer pages, at every size.
    control<QRadioButton>(main, "rbSimple")->click();
    main.PageButton(TPageId::PersonData)->click();
    type("meMesto", "гор. Москва");
    const auto sizes = [&](const QString& name) { saveAtSizes(main, out + name); };
    sizes(QStringLiteral("person-name"));
    control<QAbstractButton>(main, "fbPersonAddress")->click();
    sizes(QStringLiteral("person-address"));

    TfmDocType docTypes(&main);
    docTypes.Preselect(21);
    docTypes.show();
    save(docTypes, out + QStringLiteral("dialog-doc-type.png"));
    TfmRegionName regions(&main);
    regions.Preselect(77);
    regions.show();
    save(regions, out + QStringLiteral("dialog-region.png"));

    // Qt's own file dialog, in Russian.
    QFileDialog files(&main, QStringLiteral("Открыть"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setNameFilters(OpenFileFilter().split(QStringLiteral(";;")));
    files.show();
    save(files, out + QStringLiteral("file-dialog.png"));
    files.hide();

    // The payments of a broker's statement before they are added.
    {
        const char* statement = "Дата;Источник;Страна;Валюта;Сумма;Налог;Вид\n"
                                "12.02.2015;Coca-Cola Co (US1912161007);US;USD;33,00;3,30;дивиденды\n"
                                "08.05.2015;SAP SE (DE0007164600);DE;EUR;22,00;5,80;дивиденды\n"
                                "16.12.2015;Coca-Cola Co (US1912161007);US;USD;33,00;9,90;дивиденды\n"
                                "04.08.2015;Example Bank AG;DE;EUR;10,50;;проценты\n"
                                "20.05.2015;Albanian Bank;AL;ALL;1000;;проценты\n";
        mTDeclaration empty;
        const BrokerImportPlan plan = PlanBrokerImport(empty, {ReadBrokerStatement(statement, "statement.csv")},
                                                       main.CurrencyRatesData(), IncomeDict::loadBuiltIn());
        TfmBrokerImport broker(&main, plan, PreviewBrokerImport(empty, plan));
        broker.show();
        save(broker, out + QStringLiteral("dialog-broker-import.png"));
    }

    // A return with a refund: the figure in the status bar, the "Расчет налога" window.
    QTemporaryDir temp;
    const QString refund = temp.filePath(QStringLiteral("refund.vx5"));
    DeclarationFromJsonText(kRefundExample)->SaveToFile(QFile::encodeName(refund).toStdString());
    TFormMain::Options withRefund = options;
    withRefund.arguments = {refund};
    TFormMain second(withRefund);
    second.resize(1000, 700);
    second.show();
    settle(400);
    save(second, out + QStringLiteral("main-tax-figure.png"));
    second.TaxCalculationExecute();
    if (auto* calculation = second.findChild<TfmTaxCalculation*>())
        save(*calculation, out + QStringLiteral("tax-calculation.png"));

    // The help window at the taxpayer's page, then searching.
    if (OpenHelpFile(HelpTopicPath(QStringLiteral("taxpayer.html"))) && HelpWindow()) {
        save(*HelpWindow(), out + QStringLiteral("help.png"));
        HelpWindow()->findChild<QLineEdit*>(QStringLiteral("edHelpSearch"))->setText(QStringLiteral("2-НДФЛ"));
        save(*HelpWindow(), out + QStringLiteral("help-search.png"));
    } else {
        std::fprintf(stderr, "no help beside the program\n");
    }
    return 0;
}
