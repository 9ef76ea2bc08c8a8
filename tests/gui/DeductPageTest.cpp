// The deductions page: what it loads it saves back byte for byte, what is
// typed into it computes like the same return read from JSON, the live result
// follows each edit, and the check's problems lead to the right control.
#ifndef Q_MOC_RUN
#include "GuiTestSupport.h"
#include "compute/SvodSum.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "pages/DeductWidgets.h"
#include "pages/FrameDeductData.h"
#include "pages/FrameDeductProperty.h"
#include "pages/FrameDeductSocial.h"
#include "pages/InputConstructionObject.h"
#include "pages/InputPens.h"
#include "pages/MaskedEdit.h"
#include "pages/PageHost.h"
#endif

#include <QCheckBox>
#include <QComboBox>
#include "pages/DateEdit.h"
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmar;
using namespace velmar::test;

namespace {

// Every deduction field set, several to values only a file can hold (a month
// code 104, a status 102, a flag byte 2, a date with a time of day).
const char* const kFullReturn = R"({
  "IncomeKinds": 3, "Person": {"OKTMO": "45382000"},
  "Sources13": [{"SourceName": "Работодатель", "SourceOKTMO": "45382000", "StandardBySource": 1,
                 "TaxWithheld": "130000", "Incomes": [{"IncomeCode": 2000, "IncomeAmount": "1000000", "Month": 12}]}],
  "Standard": {"Granted": 1, "PersonalCode": 110, "ParentStatus": 103,
    "ChildrenConst": 0, "Children": 2, "ChildrenByMonth": [1,1,1,2,2,2,2,2,2,2,2,2],
    "DisabledConst": 1, "Disabled": 1, "DisabledByMonth": [0,0,0,0,0,0,0,0,0,0,0,3],
    "ThirdConst": 0, "Third": 0, "ThirdByMonth": [0,0,0,0,0,0,1,1,1,1,1,1],
    "HasMonthly": 1, "MonthIncome": ["1","2","3","4","5","6","7","8","9","10","11","12.5"],
    "MonthExpense": ["0.1","0","0","0","0","0","0","0","0","0","0","1"],
    "MonthFlags": [1,2,0,1,1,1,1,1,1,1,1,0],
    "HasCodeByMonth": 1, "CodeByMonth": [104,104,2,2,1,0,105,2,2,2,2,1],
    "HasStatusByMonth": 1, "StatusByMonth": [101,102,1,2,0,1,1,1,2,2,2,2]},
  "Social": {"Granted": 1, "Charity": "1000", "SelfEducation": "20000.5", "ChildEducation": ["70000", "30000"],
    "Medical": "15000", "ExpensiveMedical": "200000", "VoluntaryInsurance": "3000", "AdditionalContributions": "4000",
    "SocialAmount64": "7",
    "Pensions": [{"ContractKind": 1, "OrgName": "НПФ", "OrgINN": "7707083893", "OrgKPP": "770701001",
                  "ContractNumber": "12/45", "ContractDate": 42005.5, "Contribution": "50000",
                  "ContributionToDeduct": "50000", "AgentDeduction": "1000"},
                 {"ContractKind": 4, "OrgName": "ПФР", "ContractDate": "01.02.2015", "Contribution": "12000"}]},
  "Property": {"Granted": 1, "CarriedOverMain": "100", "CarriedOverInterest": "200", "PriorYearsMain": "300",
    "PriorYearsInterest": "400", "AgentMain": "500", "AgentInterest": "600",
    "Objects": [{"ObjectKind": 7, "OwnershipKind": 6, "TaxpayerSign": 4, "PostIndex": "125009", "RegionCode": "77",
                 "District": "Р", "City": "Москва", "Locality": "П", "Street": "Тверская", "House": "1",
                 "Building": "2", "Flat": "3", "OwnershipRegDate": "10.06.2012", "LandRegDate": "11.06.2012",
                 "PurchaseDate": "12.06.2012", "ApplicationDate": "13.06.2012", "PrivilegeStartDate": "01.01.2013",
                 "ShareNumerator": 1, "ShareDenominator": 3, "InvestFlag": 0, "IsPensioner": 1,
                 "ObjectExpenses": "3000000", "ObjectInterest": "150000"},
                {"ObjectKind": 2, "TaxpayerSign": 1, "InvestFlag": 1, "PurchaseDate": "05.05.2015",
                 "ObjectExpenses": "0", "ObjectInterest": "10"}]},
  "Securities": {"LossCB": ["1","2","3","4","5","6","7","8","9","10"],
                 "LossFISS": ["11","12","13","14","15","16","17","18","19","20.25"]}
})";

QByteArray savedBytes(mTDeclaration& d, const QString& path) {
    d.SaveToFile(path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

template <class W>
W* child(QWidget* page, const char* name) {
    return page->findChild<W*>(QLatin1String(name));
}

// The salary of the property case: 500 000 with its tax withheld.
const char* const kSalary = R"({"IncomeKinds": 1, "Person": {"OKTMO": "45382000"}, "Standard": {"Granted": 0},
  "Sources13": [{"SourceName": "Работодатель", "SourceOKTMO": "45382000", "TaxWithheld": "65000",
                 "TaxComputed": "65000", "TaxableIncome": "500000",
                 "Incomes": [{"IncomeCode": 2000, "IncomeAmount": "500000", "Month": 12}]}]})";

void fillFlat(mTConstructionDeductObj& o) {
    o.ObjectKind = 2;
    o.OwnershipKind = 1;
    o.TaxpayerSign = 1;
    o.OwnershipRegDate = encodeDateOrThrow(2015, 4, 15);
    o.ObjectExpenses = Currency::fromRoubles(2'500'000);
    o.ObjectInterest = Currency::fromRoubles(300'000);
}

} // namespace

class DeductPageTest : public QObject {
    Q_OBJECT
private slots:
    // Load, visit both inner pages, save: the file is the same byte for byte.
    // Also codes no radio button has (no personal code at all, the older
    // status encoding 1): shown as the default choice, saved back as stored.
    void loadVisitSaveKeepsEveryField_data() {
        QTest::addColumn<QString>("json");
        const QString full = QString::fromUtf8(kFullReturn);
        QTest::newRow("every field") << full;
        QString other = full;
        other.replace(QStringLiteral("\"PersonalCode\": 110, \"ParentStatus\": 103"),
                      QStringLiteral("\"PersonalCode\": 0, \"ParentStatus\": 1"));
        QVERIFY(other != full);
        QTest::newRow("codes without a button") << other;
    }
    void loadVisitSaveKeepsEveryField() {
        QFETCH(QString, json);
        QTemporaryDir dir;
        DeclarationSlot slot = DeclarationFromJsonText(json.toStdString());
        const QByteArray before = savedBytes(*slot, dir.filePath(QStringLiteral("before.vx5")));
        QVERIFY(!before.isEmpty());
        FakeServices services;
        {
            TfrFrameDeductData page(nullptr, slot, services);
            QVERIFY(qobject_cast<TfrDeductSocial*>(page.InnerPage()));
            QVERIFY(page.InnerHost().ButtonClicked(1));
            QVERIFY(qobject_cast<TfrDeductProperty*>(page.InnerPage()));
            QVERIFY(page.InnerHost().ButtonClicked(0));
            page.SaveData();
        }
        QCOMPARE(savedBytes(*slot, dir.filePath(QStringLiteral("after.vx5"))), before);
        // The computation on the live result's copy left the return alone
        // (it lowers a child's education of 70 000 in what it computes).
        QCOMPARE(slot->Social->ChildEducation.at(0), Currency::fromRoubles(70'000));
    }

    // A purchase typed into the page computes exactly like the same return in JSON.
    void purchaseThroughThePageMatchesJson() {
        FakeServices services;
        DeclarationSlot slot = DeclarationFromJsonText(kSalary);
        TfrDeductProperty page(nullptr, slot, services);
        QCOMPARE(page.LiveResult()->TaxLabel()->text(), QStringLiteral("Налог к уплате или возврату не исчислен"));
        child<QCheckBox>(&page, "chbPropertyGranted")->setChecked(true);
        // The object typed into its own dialog, as a person does it.
        test::whenShown<TfmConstructionObject>([](TfmConstructionObject& d) {
            // Each list starts with "(не выбрано)": a code's row is its position + 1.
            child<QComboBox>(&d, "cbObjectKind")->setCurrentIndex(2);    // Квартира
            child<QComboBox>(&d, "cbOwnershipKind")->setCurrentIndex(1); // Индивидуальная
            child<QComboBox>(&d, "cbTaxpayerSign")->setCurrentIndex(1);  // the buyer
            child<TDateEdit>(&d, "dtRegDate")->setDate(QDate(2015, 4, 15));
            child<TMaskedEdit>(&d, "meExpenses")->setText(QStringLiteral("2500000"));
            child<TMaskedEdit>(&d, "meInterest")->setText(QStringLiteral("300000"));
            d.Confirm();
        });
        page.AddObject();
        QCOMPARE(slot->Property->ObjectCount(), size_t(1));
        page.SaveData();

        auto json = nlohmann::json::parse(kSalary);
        json["Property"] = nlohmann::json::parse(R"({"Granted": 1, "Objects": [{"ObjectKind": 2, "OwnershipKind": 1,
            "TaxpayerSign": 1, "OwnershipRegDate": "15.04.2015", "ShareNumerator": 1, "ShareDenominator": 1,
            "PrivilegeStartDate": "01.01.2015", "ObjectExpenses": "2500000", "ObjectInterest": "300000"}]})");
        auto typed = DeclarationFromJson(json);
        QCOMPARE(DeclarationToJson(*slot).dump(), DeclarationToJson(*typed).dump());
        kTSvodSum fromPage, fromJson;
        fromPage.Compute(*slot);
        fromJson.Compute(*typed);
        QVERIFY(fromPage == fromJson);
        QCOMPARE(fromPage.PrilZ.PurchaseNow, Currency::fromRoubles(500'000));
        QCOMPARE(fromPage.PrilZ.PurchaseRest, Currency::fromRoubles(1'500'000));
        QCOMPARE(fromPage.PrilZ.InterestRest, Currency::fromRoubles(300'000));
        QCOMPARE(fromPage.List1.ToRefund, Currency::fromRoubles(65'000));
    }

    // Each edit recomputes: the refund and the amounts carried over follow.
    void liveResultFollowsEdits() {
        FakeServices services;
        ChangeCounter counter(&services);
        DeclarationSlot slot = DeclarationFromJsonText(kSalary);
        TfrDeductProperty page(nullptr, slot, services);
        child<QCheckBox>(&page, "chbPropertyGranted")->setChecked(true);
        page.SetObjectEditor([](mTConstructionDeductObj& o) {
            fillFlat(o);
            return true;
        });
        page.AddObject();
        QCOMPARE(page.LiveResult()->TaxLabel()->text(), QStringLiteral("К возврату из бюджета 65\u00A0000,00 руб."));
        QVERIFY(page.LiveResult()->DetailLabel()->text().contains(
            QStringLiteral("Переходит на следующий год: 1\u00A0500\u00A0000,00 руб. на приобретение, "
                           "300\u00A0000,00 руб. по процентам")));

        // Earlier years took the whole purchase: this year the interest is served.
        child<TMaskedEdit>(&page, "mePriorMain")->setText(QStringLiteral("2000000"));
        QCOMPARE(page.LiveResult()->TaxLabel()->text(), QStringLiteral("К возврату из бюджета 39\u00A0000,00 руб."));
        QVERIFY(page.LiveResult()->DetailLabel()->text().startsWith(
            QStringLiteral("Вычет в этом году: 0,00 руб. на приобретение, 300\u00A0000,00 руб. по процентам")));
        QVERIFY(counter.counted >= 2);
        // Only the page's controls changed, not the return, until SaveData.
        QCOMPARE(slot->Property->PriorYearsMain, Currency());

        // Switching the deduction off takes it away again.
        child<QCheckBox>(&page, "chbPropertyGranted")->setChecked(false);
        QCOMPARE(page.LiveResult()->TaxLabel()->text(), QStringLiteral("Налог к уплате или возврату не исчислен"));

        // The social page likewise.
        DeclarationSlot social = DeclarationFromJsonText(kSalary);
        TfrDeductSocial socialPage(nullptr, social, services);
        child<QCheckBox>(&socialPage, "chbSocialGranted")->setChecked(true);
        child<TMaskedEdit>(&socialPage, "meMedical")->setText(QStringLiteral("100000"));
        QCOMPARE(socialPage.LiveResult()->TaxLabel()->text(),
                 QStringLiteral("К возврату из бюджета 13\u00A0000,00 руб."));
        QVERIFY(socialPage.LiveResult()->DetailLabel()->text().contains(QStringLiteral("социальные вычеты: 100\u00A0000,00")));
    }

    // The dialogs hand back what they were given when nothing is changed,
    // and what is changed reaches its field in the stored encoding.
    void dialogsKeepWhatTheyAreGiven() {
        DeclarationSlot slot = DeclarationFromJsonText(kFullReturn);
        const std::string before = DeclarationToJson(*slot).dump();
        for (size_t i = 0; i < slot->Property->ObjectCount(); ++i) {
            TfmConstructionObject dialog(nullptr, slot->Property->ObjectItem(i));
            slot->Property->Objects[i] = std::make_unique<mTConstructionDeductObj>(dialog.Object());
        }
        for (size_t i = 0; i < slot->Social->PensionCount(); ++i) {
            TfmPens dialog(nullptr, slot->Social->PensionItem(i));
            slot->Social->Pensions[i] = std::make_unique<mTPens>(dialog.Contract());
        }
        QCOMPARE(DeclarationToJson(*slot).dump(), before);

        TfmConstructionObject dialog(nullptr, slot->Property->ObjectItem(0));
        auto* act = dialog.findChild<QCheckBox*>(QStringLiteral("chbAct"));
        auto* actDate = dialog.findChild<TDateEdit*>(QStringLiteral("dtActDate"));
        auto* numerator = dialog.findChild<TMaskedEdit*>(QStringLiteral("meShareNumerator"));
        QVERIFY(actDate->isHidden());
        QVERIFY(numerator->isVisibleTo(&dialog)); // registered in 2012: the share splits the limit
        act->setChecked(true);
        QVERIFY(!actDate->isHidden());
        actDate->setDate(QDate(2014, 2, 3));
        dialog.findChild<QComboBox*>(QStringLiteral("cbTaxpayerSign"))->setCurrentIndex(5);
        dialog.findChild<TMaskedEdit*>(QStringLiteral("meStartYear"))->setText(QStringLiteral("2014"));
        const mTConstructionDeductObj edited = dialog.Object();
        QCOMPARE(edited.InvestFlag, uint8_t(1));
        QCOMPARE(edited.PurchaseDate, encodeDateOrThrow(2014, 2, 3));
        QCOMPARE(edited.TaxpayerSign, 5);
        QCOMPARE(edited.PrivilegeStartDate, encodeDateOrThrow(2014, 1, 1));
        // From 2014 on the share no longer splits the limit: it is not asked.
        QVERIFY(!numerator->isVisibleTo(&dialog));
    }

    // Cancelling the object dialog leaves the list untouched.
    void cancelledDialogChangesNothing() {
        FakeServices services;
        DeclarationSlot slot = DeclarationFromJsonText(kFullReturn);
        TfrDeductProperty page(nullptr, slot, services);
        page.SetObjectEditor([](mTConstructionDeductObj& o) {
            o.ObjectExpenses = Currency::fromRoubles(1);
            return false;
        });
        page.FocusError(1);
        page.EditObject();
        page.AddObject();
        QCOMPARE(slot->Property->ObjectCount(), size_t(2));
        QCOMPARE(slot->Property->ObjectItem(0).ObjectExpenses, Currency::fromRoubles(3'000'000));
    }

    // The check's page 10 names an object by position; page 9 codes 1 and 2
    // lead to the social and the standard deductions.
    void focusErrorLeadsToTheProblem() {
        FakeServices services;
        DeclarationSlot slot = DeclarationFromJsonText(kFullReturn);
        TfrFrameDeductData page(nullptr, slot, services);
        page.resize(900, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        page.ShowInnerPage(1, 2);
        auto* property = qobject_cast<TfrDeductProperty*>(page.InnerPage());
        QVERIFY(property);
        auto* objects = child<QTableView>(property, "lvObjects");
        QCOMPARE(objects->currentIndex().row(), 1);
        QVERIFY(objects->selectionModel()->isRowSelected(1, QModelIndex()));

        page.ShowInnerPage(0, 1);
        auto* social = qobject_cast<TfrDeductSocial*>(page.InnerPage());
        QVERIFY(social);
        QTRY_COMPARE(QApplication::focusWidget(), child<QCheckBox>(social, "chbSocialGranted"));
        page.ShowInnerPage(0, 2);
        QTRY_COMPARE(QApplication::focusWidget(), child<QCheckBox>(social, "chbStandardGranted"));
    }

    // A return of 1 000 sources: one edit and its live result.
    void liveResultOfALargeReturn() {
        auto json = nlohmann::json::parse(kSalary);
        auto source = json["Sources13"][0];
        for (int i = 1; i < 1000; ++i)
            json["Sources13"].push_back(source);
        json["Property"] = nlohmann::json::parse(R"({"Granted": 1, "Objects": [{"ObjectKind": 2, "TaxpayerSign": 1,
            "OwnershipRegDate": "15.04.2015", "ObjectExpenses": "2500000", "ObjectInterest": "300000"}]})");
        FakeServices services;
        DeclarationSlot slot = DeclarationFromJson(json);
        TfrDeductProperty page(nullptr, slot, services);
        auto* edit = child<TMaskedEdit>(&page, "meAgentMain");
        constexpr int kEdits = 20;
        QElapsedTimer timer;
        timer.start();
        for (int i = 1; i <= kEdits; ++i)
            edit->setText(QString::number(i * 1000));
        const double perEdit = static_cast<double>(timer.nsecsElapsed()) / kEdits / 1e6;
        qInfo("live result of a return of 1000 sources: %.2f ms per edit", perEdit);
        // The agent's 20 000 of the last edit comes off the purchase due.
        QVERIFY(page.LiveResult()->DetailLabel()->text().startsWith(QStringLiteral(
            "Вычет в этом году: 1\u00A0980\u00A0000,00 руб. на приобретение, 300\u00A0000,00 руб. по процентам")));
    }
};

QTEST_MAIN(DeductPageTest)
#include "DeductPageTest.moc"
