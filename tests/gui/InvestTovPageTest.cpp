// The investment partnership page: the source and operation dialogs, the
// total kept as the sum of the incomes, the kind that has no remuneration,
// deleting partnerships, where the whole-return check leads, and a stored
// return kept byte for byte.
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "WindowTestSupport.h"
#include "app/DocumentSeams.h"
#include "model/DeclClasses.h"
#include "pages/Formats.h"
#include "pages/FrameInvestTov.h"
#include "pages/IncomeInvestTov.h"
#include "pages/InputSourseInvestTov.h"
#include "pages/InvestTovRules.h"
#include "pages/MaskedEdit.h"
#include "pages/PageRegistry.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace velmar;

namespace {

struct Fixture : test::PageFixture<TfrInvestTov> {
    Fixture() { slot->SetIncomeKinds(kIncomeInvestTov); }
    const mTInvestTov& partnership(size_t i) const { return slot->InvestPartnerships.Item(i); }
    QString cell(int row, int column) const {
        return page->lvIncome()->model()->index(row, column).data().toString();
    }
    QStringList sourceCaptions() const {
        QStringList captions;
        const QAbstractItemModel* model = page->RecordView()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            captions << model->index(r, 0).data().toString();
        return captions;
    }
};

InvestIncomeItem operation(int32_t kind, int64_t income, int64_t expense = 0, int64_t remuneration = 0,
                           int64_t loss = 0) {
    InvestIncomeItem item;
    item.OperationKind = kind;
    item.IncomeAmount = Currency::fromUnits(income);
    item.ExpenseShare = Currency::fromUnits(expense);
    item.ManagerExpenses = Currency::fromUnits(remuneration);
    item.PriorYearsLoss = Currency::fromUnits(loss);
    return item;
}

mTInvestTov partnership(const std::string& name, std::initializer_list<InvestIncomeItem> items = {}) {
    mTInvestTov p;
    p.SourceName = name;
    p.SourceINN = "7707083893";
    p.SourceKPP = "770701001";
    p.SourceOKTMO = "45382000";
    for (const InvestIncomeItem& item : items)
        p.Incomes.AddIncome(item);
    return p;
}

// Answers the source dialog with the given name and a complete identity.
void addSource(Fixture& f, const QString& name) {
    test::whenShown<TfmInputSourseInvestTov>([name](TfmInputSourseInvestTov& d) {
        d.meSourseName()->setText(name);
        d.meINN()->setText(QStringLiteral("7707083893"));
        d.meKPP()->setText(QStringLiteral("770701001"));
        d.meOKATO()->setText(QStringLiteral("45382000"));
        d.bnYes()->click();
        if (d.isVisible())
            d.reject();
    });
    f.page->AddSource();
}

// Answers the operation dialog: `kind` 0 leaves the list without a choice.
void addOperation(Fixture& f, int kind, const QString& income, const QString& expense = {}) {
    test::whenShown<TfmIncomeInvestTov>([kind, income, expense](TfmIncomeInvestTov& d) {
        d.cbIncomeCod()->setCurrentIndex(kind - 1);
        d.meIncomeSum()->setText(income);
        d.meExpenseSum()->setText(expense);
        d.bnYes()->click();
        if (d.isVisible())
            d.reject();
    });
    f.page->AddIncome();
}

class FakeChecker : public TDeclarationChecker {
public:
    explicit FakeChecker(TCheckOutcome result) : result_(result) {}
    TCheckOutcome Check(const mTDeclaration&, const TCheckAsk&) override { return result_; }

private:
    TCheckOutcome result_;
};

} // namespace

class InvestTovPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::PrepareWindowTests(); }
    void init() { SetFormatSettings(TFormatSettings{}); }

    // 1000 and 500,50 make 1500,50; removing the first leaves 500,50. Every
    // change of the lists marks the return, and the rows read as the rules say.
    void operationsKeepTheTotal() {
        Fixture f;
        f.build();
        QAbstractItemModelTester sources(f.page->RecordView()->model(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester operations(f.page->lvIncome()->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!f.page->meHoldSum()->isEnabled());
        addSource(f, QStringLiteral("ИТ \"Альфа\""));
        QCOMPARE(f.slot->InvestPartnerships.Count(), size_t(1));
        QCOMPARE(f.partnership(0).SourceOKTMO, std::string("45382000"));
        QCOMPARE(f.sourceCaptions(), QStringList{QStringLiteral("ИТ \"Альфа\"")});
        QCOMPARE(f.page->CurrentSource(), 0);
        QCOMPARE(f.changes.counted, 1);

        addOperation(f, 1, QStringLiteral("1000"), QStringLiteral("250,25"));
        addOperation(f, 5, QStringLiteral("500,50"));
        QCOMPARE(f.changes.counted, 3);
        QCOMPARE(f.partnership(0).TotalIncome, Currency::fromKopecks(150050));
        QCOMPARE(f.page->pnlItogIncomeSum()->text(), QStringLiteral("1500,5"));
        QCOMPARE(f.page->CurrentIncome(), 1);
        const QStringList first = {"1", "1000", "250,25", "Нет", "-"};
        const QStringList second = {"5", "500,5", "-", "Нет", "-"};
        for (int c = 0; c < kInvestColumnCount; ++c) {
            QCOMPARE(f.cell(0, c), first[c]);
            QCOMPARE(f.cell(1, c), second[c]);
        }

        QVERIFY(SelectRecordAt(f.page->lvIncome(), 1));
        f.page->DeleteIncome();
        QCOMPARE(f.changes.counted, 4);
        QCOMPARE(f.partnership(0).Incomes.IncomeCount(), size_t(1));
        QCOMPARE(f.partnership(0).Incomes.IncomeItem(0).OperationKind, 5);
        QCOMPARE(f.partnership(0).TotalIncome, Currency::fromKopecks(50050));
        QCOMPARE(f.page->pnlItogIncomeSum()->text(), QStringLiteral("500,5"));
        QCOMPARE(f.page->CurrentIncome(), 0); // the first, there being none above

        // Editing: "Нет" leaves the item alone, "Да" replaces it and the total follows.
        int presetKind = -1;
        QString presetIncome;
        test::whenShown<TfmIncomeInvestTov>([&](TfmIncomeInvestTov& d) {
            presetKind = d.cbIncomeCod()->currentIndex();
            presetIncome = d.meIncomeSum()->text();
            d.meIncomeSum()->setText(QStringLiteral("1"));
            d.bnNo()->click();
        });
        f.page->EditIncome();
        QCOMPARE(presetKind, 4);
        QCOMPARE(presetIncome, QStringLiteral("500,5"));
        QCOMPARE(f.partnership(0).TotalIncome, Currency::fromKopecks(50050));
        QCOMPARE(f.changes.counted, 4);
        test::whenShown<TfmIncomeInvestTov>([](TfmIncomeInvestTov& d) {
            d.meIncomeSum()->setText(QStringLiteral("700"));
            d.bnYes()->click();
            if (d.isVisible())
                d.reject();
        });
        f.page->EditIncome();
        QCOMPARE(f.partnership(0).TotalIncome, Currency::fromRoubles(700));
        QCOMPARE(f.page->pnlItogIncomeSum()->text(), QStringLiteral("700"));
        QCOMPARE(f.cell(0, kInvestIncomeColumn), QStringLiteral("700"));
        QCOMPARE(f.changes.counted, 5);

        // The totals typed go into the partnership shown.
        f.page->meHoldSum()->setText(QStringLiteral("91"));
        f.page->meObl()->setText(QStringLiteral("700,5"));
        f.page->meTaxIsch()->clear();
        f.page->SaveData();
        QCOMPARE(f.partnership(0).TaxWithheld, Currency::fromRoubles(91));
        QCOMPARE(f.partnership(0).TaxableIncome, Currency::fromKopecks(70050));
        QCOMPARE(f.partnership(0).TaxComputed, Currency());
        QCOMPARE(f.page->CheckData(), uint16_t(0));
        QVERIFY(f.services.checks.empty());
    }

    // Choosing the kind of leaving clears and hides the remuneration and the
    // earlier loss; another kind shows them again. A stored operation of that
    // kind is shown without clearing anything.
    void leavingThePartnershipHasNoRemuneration() {
        TfmIncomeInvestTov d(nullptr, [](const TCheckRequest&) { return int(kCheckFix); });
        QCOMPARE(d.lbExpenseSum()->text(), QStringLiteral("Доля расходов"));
        d.cbIncomeCod()->setCurrentIndex(0);
        d.meManagerSum()->setText(QStringLiteral("120"));
        d.meLossSum()->setText(QStringLiteral("30,5"));
        d.cbIncomeCod()->setCurrentIndex(kInvestExitKind - 1);
        QCOMPARE(d.lbExpenseSum()->text(), QStringLiteral("Сумма вкладов"));
        QCOMPARE(d.meManagerSum()->text(), QStringLiteral("0"));
        QCOMPARE(d.meLossSum()->text(), QStringLiteral("0"));
        for (QWidget* w : {static_cast<QWidget*>(d.meManagerSum()), static_cast<QWidget*>(d.meLossSum()),
                           static_cast<QWidget*>(d.lbManagerSum()), static_cast<QWidget*>(d.lbLossSum())})
            QVERIFY(w->isHidden());
        QCOMPARE(d.Item().ManagerExpenses, Currency());
        QCOMPARE(d.Item().PriorYearsLoss, Currency());
        d.cbIncomeCod()->setCurrentIndex(2);
        QCOMPARE(d.lbExpenseSum()->text(), QStringLiteral("Доля расходов"));
        QVERIFY(!d.meManagerSum()->isHidden() && !d.lbLossSum()->isHidden());

        d.SetItem(operation(kInvestExitKind, 10000, 20000, 30000, 40000));
        QCOMPARE(d.lbExpenseSum()->text(), QStringLiteral("Сумма вкладов"));
        QVERIFY(d.meManagerSum()->isHidden());
        QCOMPARE(d.meManagerSum()->text(), QStringLiteral("3"));
        const InvestIncomeItem kept = d.Item();
        QCOMPARE(kept.OperationKind, kInvestExitKind);
        QCOMPARE(kept.ManagerExpenses, Currency::fromRoubles(3));
        QCOMPARE(kept.PriorYearsLoss, Currency::fromRoubles(4));
    }

    // Re-kinding a stored operation to leaving, through the page, stores no
    // remuneration and no loss.
    void rekindedOperationLosesItsRemuneration() {
        Fixture f;
        f.slot->InvestPartnerships.Append(partnership("ИТ", {operation(2, 10000000, 0, 1200000, 300000)}));
        f.build();
        QVERIFY(f.page->FocusRecord(1));
        QString presetRemuneration;
        test::whenShown<TfmIncomeInvestTov>([&](TfmIncomeInvestTov& d) {
            presetRemuneration = d.meManagerSum()->isHidden() ? QString() : d.meManagerSum()->text();
            d.cbIncomeCod()->setCurrentIndex(kInvestExitKind - 1);
            d.meExpenseSum()->setText(QStringLiteral("400"));
            d.bnYes()->click();
            if (d.isVisible())
                d.reject();
        });
        f.page->EditIncome();
        QCOMPARE(presetRemuneration, QStringLiteral("120"));
        const InvestIncomeItem& item = f.partnership(0).Incomes.IncomeItem(0);
        QCOMPARE(item.OperationKind, kInvestExitKind);
        QCOMPARE(item.ExpenseShare, Currency::fromRoubles(400));
        QCOMPARE(item.ManagerExpenses, Currency());
        QCOMPARE(item.PriorYearsLoss, Currency());
        QCOMPARE(f.cell(0, kInvestRemunerationColumn), QStringLiteral("Нет"));
        QCOMPARE(f.cell(0, kInvestLossColumn), QStringLiteral("-"));
    }

    // "Да" without a kind: only "Исправить" is offered, the kind list gets the
    // focus, the dialog stays open, and cancelling then adds nothing.
    void operationWithoutAKindAddsNothing() {
        Fixture f;
        f.slot->InvestPartnerships.Append(partnership("ИТ"));
        f.build();
        QVERIFY(f.page->FocusRecord(1));
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        test::whenShown<TfmIncomeInvestTov>([&](TfmIncomeInvestTov& d) {
            d.meIncomeSum()->setText(QStringLiteral("1000"));
            d.bnYes()->click();
            stayedOpen = d.isVisible();
            focused = d.focusWidget() == d.cbIncomeCod() ? d.cbIncomeCod() : nullptr;
            d.bnNo()->click();
        });
        f.page->AddIncome();
        QVERIFY(stayedOpen);
        QVERIFY(focused);
        QCOMPARE(f.services.checks.size(), size_t(1));
        const TCheckRequest& asked = f.services.checks[0];
        QCOMPARE(asked.section, QStringLiteral("Проверка данных участия в инвест. тов."));
        QCOMPARE(asked.message, QStringLiteral("Не выбран вид операций"));
        QVERIFY(!asked.skipEnabled && !asked.skipAllEnabled);
        QCOMPARE(f.partnership(0).Incomes.IncomeCount(), size_t(0));
        QCOMPARE(f.partnership(0).TotalIncome, Currency());
        QCOMPARE(f.changes.counted, 0);
    }

    // The source dialog runs the shared check under the page's section;
    // "Исправить" keeps it open on the field concerned. Editing renames the row.
    void sourceDialogChecksAndEdits() {
        Fixture f;
        f.build();
        f.services.checkAnswers = {kCheckFix};
        QWidget* focused = nullptr;
        test::whenShown<TfmInputSourseInvestTov>([&](TfmInputSourseInvestTov& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Источник выплаты"));
            d.meSourseName()->setText(QStringLiteral("ИТ Бета"));
            d.meINN()->setText(QStringLiteral("7707083893"));
            d.meKPP()->setText(QStringLiteral("770701001"));
            d.bnYes()->click(); // no ОКТМО
            focused = d.focusWidget() == d.meOKATO() && d.isVisible() ? d.meOKATO() : nullptr;
            d.meOKATO()->setText(QStringLiteral("45382000"));
            d.bnYes()->click();
            if (d.isVisible())
                d.reject();
        });
        f.page->AddSource();
        QVERIFY(focused);
        QCOMPARE(f.services.checks.size(), size_t(1));
        QCOMPARE(f.services.checks[0].section, QStringLiteral("Доходы от участия в инвестиционном товариществе"));
        QCOMPARE(f.slot->InvestPartnerships.Count(), size_t(1));

        // A blank name adds nothing even when the user skipped its message.
        f.services.checkAnswers = {kCheckSkip, kCheckSkip, kCheckSkip};
        addSource(f, QStringLiteral("   "));
        QCOMPARE(f.slot->InvestPartnerships.Count(), size_t(1));
        const int changes = f.changes.counted;

        QStringList preset;
        test::whenShown<TfmInputSourseInvestTov>([&](TfmInputSourseInvestTov& d) {
            preset = QStringList{d.meSourseName()->text(), d.meOKATO()->text()};
            d.meSourseName()->setText(QStringLiteral("ИТ Гамма"));
            d.bnYes()->click();
            if (d.isVisible())
                d.reject();
        });
        f.page->EditSource();
        QCOMPARE(preset, (QStringList{QStringLiteral("ИТ Бета"), QStringLiteral("45382000")}));
        QCOMPARE(f.partnership(0).SourceName, std::string("ИТ Гамма"));
        QCOMPARE(f.sourceCaptions(), QStringList{QStringLiteral("ИТ Гамма")});
        QCOMPARE(f.changes.counted, changes + 1);
        QCOMPARE(f.page->CurrentSource(), 0);
        QVERIFY(f.page->meHoldSum()->isEnabled());
    }

    // A partnership with operations goes only after the user agreed; the last
    // one gone leaves the totals empty and disabled, and a new one enables them.
    void deletingPartnerships() {
        Fixture f;
        f.slot->InvestPartnerships.Append(partnership("Первое", {operation(1, 10000000)}));
        f.slot->InvestPartnerships.Append(partnership("Второе"));
        f.slot->InvestPartnerships.Item(1).TaxWithheld = Currency::fromRoubles(130);
        f.build();
        QVERIFY(f.page->FocusRecord(1));
        QVERIFY(f.page->meHoldSum()->isEnabled());

        f.services.confirmAnswer = false;
        f.page->DeleteSource();
        QCOMPARE(f.services.questions, QStringList{QStringLiteral("Удалить источник выплаты и все его доходы?")});
        QCOMPARE(f.slot->InvestPartnerships.Count(), size_t(2));
        QCOMPARE(f.changes.counted, 0);

        f.services.confirmAnswer = true;
        f.page->DeleteSource();
        QCOMPARE(f.sourceCaptions(), QStringList{QStringLiteral("Второе")});
        QCOMPARE(f.page->CurrentSource(), 0); // the first, there being none above
        QCOMPARE(f.page->meHoldSum()->text(), QStringLiteral("130"));
        QCOMPARE(f.page->lvIncome()->model()->rowCount(), 0);
        QCOMPARE(f.changes.counted, 1);

        f.page->DeleteSource(); // no operations: no question
        QCOMPARE(f.services.questions.size(), 2);
        QCOMPARE(f.slot->InvestPartnerships.Count(), size_t(0));
        QCOMPARE(f.page->CurrentSource(), -1);
        QCOMPARE(f.changes.counted, 2);
        for (TMaskedEdit* e : {f.page->meHoldSum(), f.page->meObl(), f.page->meTaxIsch()}) {
            QVERIFY(!e->isEnabled());
            QVERIFY(e->text().isEmpty());
        }
        QVERIFY(f.page->pnlItogIncomeSum()->text().isEmpty());
        QVERIFY(!f.find<QPushButton>("bnAddIncome")->isEnabled());
        f.page->AddIncome(); // nothing to add to
        f.page->SaveData();

        addSource(f, QStringLiteral("Третье"));
        QVERIFY(f.page->meHoldSum()->isEnabled());
        QVERIFY(f.find<QPushButton>("bnAddIncome")->isEnabled());
        QCOMPARE(f.page->pnlItogIncomeSum()->text(), QStringLiteral("0"));
    }

    // The middle partnership of three: selected, shown, and its totals
    // back in it when another one is selected.
    void focusErrorSelectsThePartnership() {
        Fixture f;
        for (const char* name : {"А", "Б", "В"})
            f.slot->InvestPartnerships.Append(partnership(name, {operation(3, 20000000)}));
        f.slot->InvestPartnerships.Item(1).TaxWithheld = Currency::fromRoubles(2600);
        f.build();
        QCOMPARE(f.page->CurrentSource(), -1);
        f.page->FocusError(2);
        QCOMPARE(f.page->RecordView()->currentIndex().row(), 1);
        QCOMPARE(f.page->CurrentSource(), 1);
        QCOMPARE(f.page->meHoldSum()->text(), QStringLiteral("2600"));
        QCOMPARE(f.page->pnlItogIncomeSum()->text(), QStringLiteral("2000"));
        QCOMPARE(f.page->CurrentIncome(), 0);
        for (uint16_t beyond : {uint16_t(0), uint16_t(4), uint16_t(0xFFFF)}) {
            f.page->FocusError(beyond);
            QCOMPARE(f.page->CurrentSource(), 1);
        }
        f.page->meHoldSum()->setText(QStringLiteral("2700"));
        f.page->FocusError(3);
        QCOMPARE(f.partnership(1).TaxWithheld, Currency::fromRoubles(2700));
        QCOMPARE(f.page->meHoldSum()->text(), QStringLiteral("0"));
    }

    // The whole-return check's page 12 opens this page on the partnership it names.
    void checkResultLeadsToThePartnership() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("invest.vx5"));
        {
            mTDeclaration d;
            d.InspectionCode = "7701";
            d.SetIncomeKinds(kIncomeInvestTov);
            d.InvestPartnerships.Append(partnership("Первое"));
            d.InvestPartnerships.Append(partnership("Второе", {operation(1, 10000000)}));
            d.SaveToFile(path.toStdString());
        }
        test::TestWindow window({path});
        TFormMain& w = *window;
        QCOMPARE(w.Declaration().InvestPartnerships.Count(), size_t(2));
        w.SetChecker(std::make_unique<FakeChecker>(TCheckOutcome{TCheckOutcome::Kind::Problem, 12, 2}));
        QCOMPARE(w.CheckDeclaration(), uint16_t(1));
        QCOMPARE(w.CurrentPageId(), TPageId::InvestTov);
        auto* page = qobject_cast<TfrInvestTov*>(w.CurrentPage());
        QVERIFY(page);
        QCOMPARE(page->RecordView()->currentIndex().row(), 1);
        QCOMPARE(page->CurrentSource(), 1);
        QCOMPARE(page->pnlItogIncomeSum()->text(), QStringLiteral("1000"));
    }

    // Tab walks the page as it reads: the partnerships and their buttons, the
    // operations and theirs, then the totals.
    void tabReadsThePageTopToBottom() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tab.vx5"));
        {
            mTDeclaration d;
            d.SetIncomeKinds(kIncomeInvestTov);
            d.InvestPartnerships.Append(partnership("Первое", {operation(1, 10000000)}));
            d.SaveToFile(path.toStdString());
        }
        test::TestWindow window({path});
        TFormMain& w = *window;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* page = qobject_cast<TfrInvestTov*>(w.Pages().ShowPage(static_cast<int>(TPageId::InvestTov)));
        QVERIFY(page);
        QVERIFY(page->FocusRecord(1));
        w.PageButton(TPageId::Deduction)->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int presses = 0; presses < 40; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !page->isAncestorOf(focus)) {
                if (!order.isEmpty())
                    break;
                continue;
            }
            order << (focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                                    : focus->objectName());
        }
        // The details scroll as a whole in a small window, so their scroll area
        // (the list pages' common frame) is a stop of its own.
        const QStringList expected = {"lvSourseIncomeInfo", "bnAddSource",  "bnEditSource", "bnDeleteSource",
                                      "QScrollArea",        "lvIncome",     "bnAddIncome",  "bnEditIncome",
                                      "bnDeleteIncome",     "meHoldSum",    "meObl",        "meTaxIsch"};
        QCOMPARE(order, expected);
    }

    // Visiting every partnership, opening each dialog and confirming it
    // untouched, then saving, changes no byte of the stored return: amounts
    // the fields cannot type (kopecks of a whole-rouble tax, four decimals, a
    // remuneration the kind hides) are kept as they are.
    void visitKeepsEveryByte() {
        Fixture f;
        mTInvestTov first = partnership("ИТ \"Альфа\"", {operation(1, 10000000, 2502500, 1000000, 300000),
                                                       operation(6, 5005000, 40000000, 12345, 0),
                                                       operation(4, 12345678, 1, 0, 99999)});
        first.TaxWithheld = Currency::fromUnits(13005500); // 1300,55 in a whole-rouble field
        first.TaxableIncome = Currency::fromUnits(123456789);
        first.TaxComputed = Currency::fromRoubles(1690);
        f.slot->InvestPartnerships.Append(first);
        mTInvestTov second = partnership("ИП без ИНН", {operation(0, 0, 0, 0, 0), operation(9, 50000)});
        second.SourceINN = "12AB"; // typed under another mask, kept as it is
        second.SourceKPP.clear();
        f.slot->InvestPartnerships.Append(second);
        f.slot->InvestPartnerships.Append(partnership("Пустое"));
        const QByteArray before = test::savedBytes(*f.slot);
        f.build();
        for (int position : {1, 2, 3, 1, 2}) {
            QVERIFY(f.page->FocusRecord(position));
            f.page->SaveData();
        }
        QVERIFY(f.page->FocusRecord(1));
        for (int row = 0; row < 3; ++row) {
            QVERIFY(SelectRecordAt(f.page->lvIncome(), row + 1));
            test::whenShown<TfmIncomeInvestTov>([](TfmIncomeInvestTov& d) {
                d.bnYes()->click();
                if (d.isVisible())
                    d.reject();
            });
            f.page->EditIncome();
        }
        test::whenShown<TfmInputSourseInvestTov>([](TfmInputSourseInvestTov& d) {
            d.bnYes()->click();
            if (d.isVisible())
                d.reject();
        });
        f.page->EditSource();
        f.page->SaveData();
        QCOMPARE(test::savedBytes(*f.slot), before);
    }
};

QTEST_MAIN(InvestTovPageTest)
#include "InvestTovPageTest.moc"
