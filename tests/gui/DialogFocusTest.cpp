// Entry dialogs and pick lists driven from the keyboard: each opens with the
// focus in its first field (not on "Да"), Enter accepts a valid dialog, and a
// list opens with a row selected so that a typed code and Enter pick it.
#include "GuiTestSupport.h"
#include "model/DeductionClasses.h"
#include "pages/IncomeInvestTov.h"
#include "pages/Input13Income.h"
#include "pages/Input13SourseIncome.h"
#include "pages/InputConstructionObject.h"
#include "pages/InputCurrencySourseIncome.h"
#include "pages/InputDocType.h"
#include "pages/InputPens.h"
#include "pages/InputRegionName.h"
#include "pages/InputSourseInvestTov.h"
#include "pages/MaskedEdit.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmar;

namespace {

int answerFix(const TCheckRequest&) { return kCheckFix; }

} // namespace

class DialogFocusTest : public QObject {
    Q_OBJECT
private slots:
    void entryDialogsOpenInTheirFirstField();
    void enterAcceptsAValidDialogOnly();
    void listsOpenWithARowSelected();
    void documentKindTypedAndEntered();
};

void DialogFocusTest::entryDialogsOpenInTheirFirstField() {
    test::FakeServices services;
    const mTConstructionDeductObj object;
    const mTPens contract;
    const struct {
        const char* dialog;
        std::function<TInputDialog*()> make;
        const char* firstField;
    } table[] = {
        {"source at 13%", [] { return new TfmInput13SourseIncome(nullptr, answerFix, true); }, "meSourseName"},
        {"income line", [] { return new TfmInput13Income(nullptr, answerFix, TIncomeItemMode::Resident); }, "bnIncomeCod"},
        {"foreign payer", [&services] { return new TfmInputCurrencySourseIncome(nullptr, services); }, "meSourceName"},
        {"partnership", [] { return new TfmInputSourseInvestTov(nullptr, answerFix); }, "meSourseName"},
        {"partnership operation", [] { return new TfmIncomeInvestTov(nullptr, answerFix); }, "cbIncomeCod"},
        {"child's education", [] { return new TfmChildEducation(nullptr, Currency()); }, "meChildEducation"},
        {"pension contract", [&contract] { return new TfmPens(nullptr, contract); }, "cbContractKind"},
        {"property object", [&object] { return new TfmConstructionObject(nullptr, object); }, "cbObjectKind"},
    };
    for (const auto& row : table) {
        std::unique_ptr<TInputDialog> dialog(row.make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QWidget* focus = dialog->focusWidget();
        QVERIFY2(focus, row.dialog);
        QVERIFY2(focus->objectName() == QLatin1String(row.firstField),
                 qPrintable(QStringLiteral("%1: focus on %2").arg(QLatin1String(row.dialog), focus->objectName())));
        // "Да" and "Нет" come after the fields.
        QVERIFY2(dialog->FirstField() == focus, row.dialog);
        dialog->reject();
    }
}

void DialogFocusTest::enterAcceptsAValidDialogOnly() {
    {
        TfmChildEducation dialog(nullptr, Currency());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("50 000"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Amount(), Currency::fromRoubles(50000));
    }
    {
        // A source without a name is refused: the dialog stays open on the name.
        std::vector<TCheckRequest> asked;
        TfmInput13SourseIncome dialog(nullptr, [&asked](const TCheckRequest& r) { asked.push_back(r); return kCheckFix; },
                                      true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.meSourseName()));
    }
}

void DialogFocusTest::listsOpenWithARowSelected() {
    {
        // Nothing preselected: the keys start in the list on its first row,
        // but nothing is handed back before the user points at a row.
        TfmRegionName regions(nullptr);
        regions.show();
        QVERIFY(QTest::qWaitForWindowExposed(&regions));
        QCOMPARE(regions.focusWidget(), static_cast<QWidget*>(regions.List()));
        QCOMPARE(regions.List()->currentIndex().row(), 0);
        QVERIFY(!regions.ChosenRow());
        QTest::keyClick(regions.List(), Qt::Key_Return);
        QVERIFY(regions.isVisible());
        QTest::keyClicks(regions.List(), QStringLiteral("50"));
        QTest::keyClick(regions.List(), Qt::Key_Return);
        QCOMPARE(regions.result(), int(QDialog::Accepted));
        QCOMPARE(regions.Code(), QStringLiteral("50"));
    }
    const struct {
        const char* list;
        std::function<TDictListDialog*()> make;
        const char* selectedCode;
    } table[] = {
        {"document kinds, none stored: the passport", [] {
             auto* d = new TfmDocType(nullptr);
             d->Preselect(0);
             return d;
         }, "21"},
        {"document kinds, one stored", [] {
             auto* d = new TfmDocType(nullptr);
             d->Preselect(10);
             return d;
         }, "10"},
    };
    for (const auto& row : table) {
        std::unique_ptr<TDictListDialog> dialog(row.make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY2(dialog->Code() == QLatin1String(row.selectedCode), row.list);
        QVERIFY2(dialog->focusWidget() == dialog->List(), row.list);
        QVERIFY2(dialog->bnYes()->isEnabled(), row.list);
        dialog->reject();
    }
}

// A typed code and Enter pick that kind, also in a return without one yet;
// neither the keys nor Enter ever land on "Нет".
void DialogFocusTest::documentKindTypedAndEntered() {
    for (const uint16_t stored : {uint16_t(0), uint16_t(3)}) {
        TfmDocType dialog(nullptr);
        dialog.Preselect(stored);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("10"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Code(), QStringLiteral("10"));
    }
}

QTEST_MAIN(DialogFocusTest)
#include "DialogFocusTest.moc"
