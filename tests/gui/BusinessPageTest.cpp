// The business page: kinds of activity and their expense choice, the 20%
// norm, the OKVED code chosen or typed, the page check, deleting the last
// activity, the farm year, and a stored return kept byte for byte.
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "model/DeclClasses.h"
#include "pages/BusinessRules.h"
#include "pages/Formats.h"
#include "pages/FrameBusinessNew.h"
#include "pages/InputBusinessIncome.h"
#include "pages/MaskedEdit.h"
#include "pages/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace velmar;

namespace {

struct Fixture : test::PageFixture<TfrBusinessNew> {
    Fixture() { slot->SetIncomeKinds(kIncomeBusiness); }
    QCheckBox* documented() const { return find<QCheckBox>("chbIsConfirmedExpensies"); }
};

mTBusinessNew activity(const char* kind, uint8_t documented, int64_t income) {
    mTBusinessNew b;
    b.ActivityKind = kind;
    b.ActivityCode = "69.10";
    b.HasDocumentedExpenses = documented;
    b.BusinessIncome = Currency::fromRoubles(income);
    return b;
}

void addActivity(Fixture& f, int kind, const QString& typed = {}) {
    test::whenShown<TfmInputBusinessIncome>([kind, typed](TfmInputBusinessIncome& d) {
        d.KindButton(kind)->setChecked(true);
        if (kind == 1 && d.bnOkved()->isVisible())
            d.ChooseOkved();
        else if (!typed.isEmpty())
            d.me1()->setText(typed);
        d.Confirm();
        if (d.isVisible())
            d.reject();
    });
    f.page->AddActivity();
}

} // namespace

class BusinessPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetFormatSettings(TFormatSettings{}); }

    // A new entrepreneur starts with the 20% norm; a notary always documents.
    void newActivitiesAndTheNorm() {
        Fixture f;
        test::FakeDirectory okved(TCodeChoice{QStringLiteral("69.10"), QStringLiteral("Деятельность в области права")});
        f.services.okved = &okved;
        f.build();
        QVERIFY(!f.find<QWidget>("gbYearly")->isEnabled());
        addActivity(f, 1);
        QCOMPARE(f.slot->Businesses.Count(), size_t(1));
        const mTBusinessNew& first = f.slot->Businesses.Item(0);
        QCOMPARE(first.ActivityKind, std::string("1"));
        QCOMPARE(first.ActivityCode, std::string("69.10"));
        QCOMPARE(first.HasDocumentedExpenses, uint8_t(0));
        QVERIFY(f.find<QWidget>("gbYearly")->isEnabled());
        QVERIFY(f.documented()->isVisibleTo(f.page.get()) && !f.documented()->isChecked());
        QCOMPARE(f.page->RecordView()->model()->index(0, 0).data().toString(), QStringLiteral("69.10"));
        f.edit("MaskedEdit1")->setText(QStringLiteral("1234,57"));
        QCOMPARE(f.find<QLabel>("Panel5")->text(), QStringLiteral("246,91"));

        addActivity(f, 2);
        QCOMPARE(f.page->ShownRecord(), 1);
        QCOMPARE(f.slot->Businesses.Item(1).HasDocumentedExpenses, uint8_t(1));
        QVERIFY(!f.documented()->isVisibleTo(f.page.get()));
        QVERIFY(f.documented()->isChecked());
        QCOMPARE(f.page->RecordView()->model()->index(1, 0).data().toString(),
                 QStringLiteral("Нотариальная деятельность"));
        f.page->SaveData();
        QCOMPARE(f.slot->Businesses.Item(0).BusinessIncome, Currency::fromKopecks(123457));
        QCOMPARE(f.slot->Businesses.Item(0).ExpensesWithoutDocuments, Currency::fromKopecks(24691));

        // Documented expenses show the six lines instead of the computed total.
        QVERIFY(f.page->FocusRecord(1));
        f.documented()->click();
        QVERIFY(f.find<QWidget>("Panel6")->isVisibleTo(f.page.get()));
        QVERIFY(!f.find<QWidget>("Panel4")->isVisibleTo(f.page.get()));
        f.edit("MaskedEdit2")->setText(QStringLiteral("500"));
        f.page->SaveData();
        QCOMPARE(f.slot->Businesses.Item(0).HasDocumentedExpenses, uint8_t(1));
        QCOMPARE(f.slot->Businesses.Item(0).TotalExpenses, Currency::fromRoubles(500));
    }

    // Without the classifier the entrepreneur's code is typed and must look
    // like a code; an empty code is refused with a word, not silently.
    void okvedCodeTypedWithoutTheClassifier() {
        Fixture f;
        f.build();
        addActivity(f, 1, QStringLiteral("6910"));
        QCOMPARE(f.slot->Businesses.Count(), size_t(0));
        QCOMPARE(f.services.informed, QStringList{QString::fromUtf8(kBadOkvedMessage)});
        addActivity(f, 1);
        QCOMPARE(f.slot->Businesses.Count(), size_t(0));
        QCOMPARE(f.services.informed.last(), QString::fromUtf8(kNoOkvedMessage));
        addActivity(f, 1, QStringLiteral("69.10"));
        QCOMPARE(f.slot->Businesses.Count(), size_t(1));
        QCOMPARE(f.slot->Businesses.Item(0).ActivityCode, std::string("69.10"));
    }

    // A norm above 20% of the income, from a file or JSON, is refused by the
    // page with the rule the whole-return check applies.
    void pageCheckNormAboveTwentyPercent() {
        Fixture f;
        mTBusinessNew first = activity("1", 0, 1000);
        first.ExpensesWithoutDocuments = Currency::fromRoubles(200);
        f.slot->Businesses.Append(first);
        mTBusinessNew second = activity("1", 0, 1000);
        second.ExpensesWithoutDocuments = Currency::fromRoubles(900);
        f.slot->Businesses.Append(second);
        f.build();
        f.services.checkAnswers = {int(kCheckFix)};
        QCOMPARE(int(f.page->CheckData()), 2);
        QCOMPARE(int(f.services.checks.size()), 1);
        QCOMPARE(f.services.checks[0].message,
                 QStringLiteral("Расходы без документального подтверждения (900) превышают 20% от суммы дохода (200)"));
    }

    void pageCheck_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("messages");
        QTest::newRow("fix every one") << int(kCheckFix) << 2 << 2;
        QTest::newRow("skip every one") << int(kCheckSkip) << 0 << 3;
        QTest::newRow("skip all") << int(kCheckSkipAll) << 0 << 1;
    }
    // The mix of documented expenses and the norm is reported on the second
    // entrepreneur; a total that differs from its parts (110 against 100) is
    // reported by the page, which asks for equality.
    void pageCheck() {
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(int, messages);
        Fixture f;
        mTBusinessNew documented = activity("1", 1, 1000);
        documented.TotalExpenses = Currency::fromRoubles(100);
        documented.MaterialExpenses = Currency::fromRoubles(60);
        documented.LabourCosts = Currency::fromRoubles(30);
        documented.OtherExpenses = Currency::fromRoubles(20);
        f.slot->Businesses.Append(documented);
        mTBusinessNew norm = activity("1", 0, 500);
        norm.ExpensesWithoutDocuments = Currency::fromRoubles(100);
        f.slot->Businesses.Append(norm);
        mTBusinessNew lawyer = activity("3", 1, 700);
        lawyer.LabourCosts = Currency::fromRoubles(10);
        lawyer.LabourUnderContracts = Currency::fromRoubles(20);
        lawyer.TotalExpenses = Currency::fromRoubles(10);
        f.slot->Businesses.Append(lawyer);
        f.build();
        f.services.checkAnswers = {answer, answer, answer, answer};
        QCOMPARE(int(f.page->CheckData()), result);
        QCOMPARE(int(f.services.checks.size()), messages);
        QCOMPARE(f.services.checks[0].section, QStringLiteral("Доходы от предпринимательской деятельности"));
        QCOMPARE(f.services.checks[0].message,
                 QStringLiteral("Общие расходы (100) не совпадают с суммой расходов материальных, на оплату труда, "
                                "прочих и амортизационных отчислений (110)"));
        if (messages > 1)
            QCOMPARE(f.services.checks[1].message,
                     QStringLiteral("Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%."));
        if (messages > 2)
            QCOMPARE(f.services.checks[2].message,
                     QStringLiteral("Расходы по оплате трудовых договоров(20) превышают сумму расходов на оплату труда (10)"));
    }

    // Deleting the last activity zeroes the yearly amounts: the page asks first.
    void deletingTheLastActivityAsks() {
        Fixture f;
        f.slot->Businesses.Append(activity("2", 1, 1000));
        f.slot->ActualAdvancePayments = Currency::fromRoubles(5000);
        f.slot->TradeLevy = Currency::fromRoubles(300);
        f.slot->IsPeasantFarm = 1;
        f.build();
        f.page->SelectFirstRecord();
        f.services.confirmAnswer = false;
        f.page->DeleteActivity();
        QCOMPARE(f.services.questions.size(), 1);
        QCOMPARE(f.slot->Businesses.Count(), size_t(1));
        QCOMPARE(f.changes.counted, 0);

        f.services.confirmAnswer = true;
        f.page->DeleteActivity();
        QCOMPARE(f.slot->Businesses.Count(), size_t(0));
        QVERIFY(f.changes.counted > 0);
        QCOMPARE(f.edit("meActualPrepayment")->text(), QStringLiteral("0"));
        QVERIFY(!f.find<QWidget>("gbYearly")->isEnabled());
        f.page->SaveData();
        QCOMPARE(f.slot->ActualAdvancePayments, Currency());
        QCOMPARE(f.slot->TradeLevy, Currency());
        QCOMPARE(f.slot->IsPeasantFarm, uint8_t(0));
    }

    // The farm year: the up-down stays within 1997-2015; an empty year is stored as 2000.
    void farmYear() {
        Fixture f;
        f.slot->Businesses.Append(activity("5", 0, 1000));
        f.build();
        QVERIFY(!f.edit("meBeginninFH")->isEnabled());
        f.find<QCheckBox>("cbIsFH")->click();
        QVERIFY(f.edit("meBeginninFH")->isEnabled());
        auto* updown = f.find<TUpDown>("updBeginningUsePrivilegeDate");
        f.edit("meBeginninFH")->clear();
        updown->Step(-1);
        QCOMPARE(f.edit("meBeginninFH")->text(), QStringLiteral("1997"));
        f.edit("meBeginninFH")->setText(QStringLiteral("2015"));
        updown->Step(1);
        QCOMPARE(f.edit("meBeginninFH")->text(), QStringLiteral("2015"));
        f.page->SaveData();
        QCOMPARE(DateToText(f.slot->FarmFoundingDate), QStringLiteral("01.01.2015"));
        QCOMPARE(f.slot->IsPeasantFarm, uint8_t(1));
        f.edit("meBeginninFH")->clear();
        f.page->SaveData();
        QCOMPARE(DateToText(f.slot->FarmFoundingDate), QStringLiteral("01.01.2000"));
    }

    // Visiting every activity and saving changes no byte of the stored return;
    // yearly amounts of a return without activities are kept too (opening the
    // page must not zero them: only deleting the last activity does, after asking).
    void visitKeepsEveryByte_data() {
        QTest::addColumn<bool>("withActivities");
        QTest::newRow("with activities") << true;
        QTest::newRow("yearly amounts without activities") << false;
    }
    void visitKeepsEveryByte() {
        QFETCH(bool, withActivities);
        Fixture f;
        if (withActivities) {
            mTBusinessNew documented = activity("1", 1, 250000);
            documented.TotalExpenses = Currency::fromRoubles(110);
            documented.MaterialExpenses = Currency::fromRoubles(60);
            documented.LabourCosts = Currency::fromRoubles(30);
            documented.LabourUnderContracts = Currency::fromRoubles(10);
            documented.OtherExpenses = Currency::fromRoubles(20);
            documented.ExpenseReserve[3] = Currency::fromRoubles(5);
            f.slot->Businesses.Append(documented);
            f.slot->Businesses.Append(activity("4", 1, 900));
            mTBusinessNew farm = activity("5", 1, 123456);
            farm.Depreciation = Currency::fromKopecks(1234);
            farm.TotalExpenses = Currency::fromKopecks(1234);
            f.slot->Businesses.Append(farm);
        }
        f.slot->ActualAdvancePayments = Currency::fromKopecks(123456);
        f.slot->AssessedAdvancePayments = Currency::fromRoubles(2000);
        f.slot->CorrectedIncome = Currency::fromKopecks(9999);
        f.slot->CorrectedExpense = Currency::fromRoubles(13);
        f.slot->PatentPayments = Currency::fromRoubles(400);
        f.slot->TradeLevy = Currency::fromRoubles(300);
        f.slot->IsPeasantFarm = 1;
        f.slot->FarmFoundingDate = *encodeDate(2010, 3, 15); // only the year is shown; the day is kept
        f.slot->FarmExemptIncome = Currency::fromRoubles(50000);
        const QByteArray before = test::savedBytes(*f.slot);
        f.build();
        if (withActivities) {
            for (int position : {1, 2, 3, 1})
                QVERIFY(f.page->FocusRecord(position));
        } else {
            QVERIFY(!f.find<QWidget>("gbYearly")->isEnabled());
        }
        f.page->SaveData();
        QCOMPARE(test::savedBytes(*f.slot), before);
        QCOMPARE(f.changes.counted, 0);
    }

    void focusErrorSelectsTheActivity() {
        Fixture f;
        for (const char* kind : {"2", "3", "4"})
            f.slot->Businesses.Append(activity(kind, 1, 100));
        f.build();
        f.page->FocusError(2);
        QCOMPARE(f.page->RecordView()->currentIndex().row(), 1);
        QCOMPARE(f.page->ShownRecord(), 1);
        QCOMPARE(f.edit("MaskedEdit1")->text(), QStringLiteral("100"));
    }
};

QTEST_MAIN(BusinessPageTest)
#include "BusinessPageTest.moc"
