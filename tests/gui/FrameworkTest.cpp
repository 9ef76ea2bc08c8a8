// The pieces every input page is built from: the table model over a record
// list of the return, and the one table that loads and saves a page's controls.
// moc cannot parse the headers of the money type; it needs none of these.
#ifndef Q_MOC_RUN
#include "model/DeclClasses.h"
#include "pages/FieldBinding.h"
#include "pages/Formats.h"
#include "pages/PageServices.h"
#include "pages/RecordTableModel.h"
#endif

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace velmar;

namespace {

mTThirteenPercent source(const char* name, const char* inn, int64_t roubles) {
    mTThirteenPercent s;
    s.SourceName = name;
    s.SourceINN = inn;
    s.TotalIncome = Currency::fromRoubles(roubles);
    return s;
}

std::vector<TRecordColumn<mTThirteenPercent>> sourceColumns() {
    return {
        {QStringLiteral("Источник"), [](const mTThirteenPercent& s) { return QString::fromStdString(s.SourceName); }},
        {QStringLiteral("ИНН"), [](const mTThirteenPercent& s) { return QString::fromStdString(s.SourceINN); }},
        {QStringLiteral("Доход"), [](const mTThirteenPercent& s) { return AmountToText(s.TotalIncome); },
         Qt::AlignRight | Qt::AlignVCenter},
    };
}

// A few fields of different kinds, as a page's record would have them.
struct Record {
    std::string name;
    int32_t count = 0;
    Currency amount;
    uint8_t flag = 0;
    uint8_t kind = 0;
};

} // namespace

class FrameworkTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetFormatSettings(TFormatSettings{}); }

    // The model shows the list as it is in the return and passes every edit
    // to it; Qt's model tester watches each change.
    void tableModelFollowsTheRecordList() {
        DeclarationSlot slot = std::make_unique<mTDeclaration>();
        slot->SetIncomeKinds(kIncomeRF);
        slot->Sources13.Append(source("ООО Ромашка", "7707083893", 120000));
        TRecordTableModel<mTThirteenPercent> model([&slot]() -> RecordList<mTThirteenPercent>& { return slot->Sources13; },
                                                   sourceColumns());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ИНН"));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("ООО Ромашка"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("120000"));
        QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);

        QCOMPARE(model.Append(source("ИП Иванов", "500100732259", 5000)), 1);
        QCOMPARE(slot->Sources13.Count(), size_t(2));
        QCOMPARE(slot->Sources13.Item(1).SourceName, std::string("ИП Иванов"));

        // An edit dialog's copy replaces the record; the view hears of it.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        mTThirteenPercent edited(model.Record(0));
        edited.TotalIncome = Currency::fromRoubles(130000);
        model.Replace(0, std::move(edited));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(slot->Sources13.Item(0).TotalIncome, Currency::fromRoubles(130000));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("130000"));

        model.Remove(0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(slot->Sources13.Item(0).SourceName, std::string("ИП Иванов"));

        // The list emptied behind the model (the income kind was switched off).
        slot->SetIncomeKinds(0);
        model.Reload();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.data(model.index(0, 0)).isValid());
    }

    // The model reads the return the slot holds now, not the one it was built on.
    void tableModelFollowsTheSlot() {
        DeclarationSlot slot = std::make_unique<mTDeclaration>();
        slot->SetIncomeKinds(kIncomeRF);
        slot->Sources13.Append(source("A", "", 1));
        TRecordTableModel<mTThirteenPercent> model([&slot]() -> RecordList<mTThirteenPercent>& { return slot->Sources13; },
                                                   sourceColumns());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        slot = std::make_unique<mTDeclaration>();
        model.Reload();
        QCOMPARE(model.rowCount(), 0);
    }

    // What load puts into the controls, save gives back unchanged; what the
    // user changes reaches its field and nothing else.
    void bindingRoundTrip() {
        QWidget page;
        auto* name = new QLineEdit(&page);
        auto* count = new QLineEdit(&page);
        auto* amount = new QLineEdit(&page);
        auto* flag = new QCheckBox(&page);
        auto* first = new QRadioButton(&page);
        auto* second = new QRadioButton(&page);
        auto* other = new QRadioButton(&page);
        TFieldBinding<Record> binding;
        binding.Text(name, &Record::name);
        binding.Number(count, &Record::count);
        binding.Amount(amount, &Record::amount);
        binding.Check(flag, &Record::flag);
        binding.Choice<uint8_t>({{first, 1}, {second, 2}, {other, 5}}, &Record::kind, other);

        const Record original{"Иванов Иван", 12, Currency::fromUnits(1234567), 1, 2};
        binding.LoadFrom(original);
        QCOMPARE(name->text(), QStringLiteral("Иванов Иван"));
        QCOMPARE(amount->text(), QStringLiteral("123,4567"));
        QVERIFY(second->isChecked());
        Record saved;
        binding.SaveTo(saved);
        QCOMPARE(saved.name, original.name);
        QCOMPARE(saved.count, original.count);
        QCOMPARE(saved.amount, original.amount);
        QCOMPARE(saved.flag, original.flag);
        QCOMPARE(saved.kind, original.kind);

        count->clear();
        amount->setText(QStringLiteral("10,5"));
        flag->setChecked(false);
        first->setChecked(true);
        binding.SaveTo(saved);
        QCOMPARE(saved.count, 0); // an empty number is 0
        QCOMPARE(saved.amount, Currency::fromUnits(105000));
        QCOMPARE(saved.flag, uint8_t(0));
        QCOMPARE(saved.kind, uint8_t(1));
        QCOMPARE(saved.name, original.name);

        // A code no button has shows as the fallback and is saved as its code;
        // a text that is no amount leaves the stored amount alone.
        binding.LoadFrom(Record{"", 0, Currency(), 0, 4});
        QVERIFY(other->isChecked());
        amount->setText(QStringLiteral("abc"));
        Record fallback;
        fallback.amount = Currency::fromRoubles(7);
        binding.SaveTo(fallback);
        QCOMPARE(fallback.kind, uint8_t(5));
        QCOMPARE(fallback.amount, Currency::fromRoubles(7));

        // Kept instead: the stored code survives while the fallback stays
        // checked, and gives way to any choice the user makes.
        TFieldBinding<Record> keeping;
        keeping.Choice<uint8_t>({{first, 1}, {second, 2}, {other, 5}}, &Record::kind, other, {},
                                TFieldBinding<Record>::Unmatched::Keep);
        for (const auto& [pick, expected] : {std::pair{other, uint8_t(4)}, std::pair{first, uint8_t(1)}}) {
            Record stored{"", 0, Currency(), 0, 4};
            keeping.LoadFrom(stored);
            QVERIFY(other->isChecked());
            pick->setChecked(true);
            keeping.SaveTo(stored);
            QCOMPARE(stored.kind, expected);
        }
        keeping.LoadFrom(Record{"", 0, Currency(), 0, 2});
        other->setChecked(true);
        Record matched{"", 0, Currency(), 0, 2};
        keeping.SaveTo(matched);
        QCOMPARE(matched.kind, uint8_t(5));
    }
};

QTEST_MAIN(FrameworkTest)
#include "FrameworkTest.moc"
