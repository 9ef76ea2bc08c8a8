// The pages of income received in Russia: what the dialogs put into the
// return, what a visit keeps, where the check's problems lead, and how fast
// a large return opens.
#include "GuiTestSupport.h"
#ifndef Q_MOC_RUN
#include "compute/SvodJson.h"
#include "compute/SvodSum.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "pages/FrameNinePercent.h"
#include "pages/FrameRussianIncome.h"
#include "pages/FrameThirtyFivePercent.h"
#include "pages/FrameThirtyPercent.h"
#include "pages/Input30SourseIncome.h"
#include "pages/Input35SourseIncome.h"
#include "pages/Input9SourseIncome.h"
#include "pages/Formats.h"
#include "pages/FrameThirteenPercent.h"
#include "pages/Input13Income.h"
#include "pages/Input13SourseIncome.h"
#include "pages/MaskedEdit.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <fstream>
#include <sstream>

using namespace velmar;

namespace {

// Runs `fill` on the next modal dialog of type T as soon as it is shown.
template <class T>
void onNextDialog(std::function<void(T&)> fill) {
    QTimer::singleShot(0, [fill]() {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            QFAIL("the expected dialog did not open");
            return;
        }
        fill(*dialog);
        if (dialog->isVisible())
            dialog->reject(); // a refused confirmation must not hang the test
    });
}

// Code dialogs answered from the dictionary without a window.
void answerCodes(TfmInput13Income& dialog, const std::string& income, const std::string& deduction = {}) {
    dialog.SetChoosers(
        [income](const IncomeDict& dict, const std::string&, const std::string&, bool) {
            return incomeCodeChoice(dict, income);
        },
        [deduction](const IncomeDict& dict, const std::string& incomeCode, const std::string&, bool) {
            return deductionCodeChoice(dict, incomeCode, deduction);
        });
}

std::string fileBytes(mTDeclaration& d, const QString& path) {
    d.SaveToFile(path.toStdString());
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string computed(mTDeclaration& d) {
    kTSvodSum svod;
    const bool result = svod.Compute(d);
    return SvodSumToJson(svod, result).dump(1);
}

mTSourseIncome item(int32_t code, int64_t units, uint16_t month, int32_t deduction = 0, int64_t deductionUnits = 0) {
    mTSourseIncome i;
    i.IncomeCode = code;
    i.IncomeCodeName = "Доход " + std::to_string(code);
    i.IncomeAmount = Currency::fromUnits(units);
    i.DeductionCode = deduction;
    i.DeductionAmount = Currency::fromUnits(deductionUnits);
    i.Month = month;
    return i;
}

mTThirteenPercent source13(const std::string& name, int items) {
    mTThirteenPercent s;
    s.SourceName = name;
    s.SourceINN = "7707083893";
    s.SourceKPP = "770701001";
    s.SourceOKTMO = "45382000";
    for (int m = 0; m < items; ++m)
        s.Incomes.AddIncome(item(2000, 300000000 + m, static_cast<uint16_t>(m % 12 + 1)));
    return s;
}

template <class T>
T oneIncomeSource(const std::string& name, int32_t code, int64_t roubles) {
    T s;
    s.SourceName = name;
    s.SourceINN = "7707083893";
    s.SourceKPP = "770701001";
    s.SourceOKTMO = "45382000";
    s.IncomeCode = code;
    s.TotalIncome = Currency::fromRoubles(roubles);
    return s;
}

struct Fixture {
    test::FakeServices services;
    test::ChangeCounter changes{&services};
    DeclarationSlot slot = std::make_unique<mTDeclaration>();
    std::unique_ptr<TfrRussianIncome> page;

    explicit Fixture(uint8_t returnKind = kReturnResident) {
        slot->ReturnKind = returnKind;
        slot->SetIncomeKinds(kIncomeRF);
    }
    TfrRussianIncome& build() {
        page.reset();
        services.loading = true;
        page = std::make_unique<TfrRussianIncome>(nullptr, slot, services);
        services.loading = false;
        page->resize(1000, 650);
        return *page;
    }
    TfrThirteenPercent* thirteen() const { return qobject_cast<TfrThirteenPercent*>(page->InnerPage()); }
};

} // namespace

class IncomePagesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetFormatSettings(TFormatSettings{}); }

    // The row of buttons per return kind, in the order of the row.
    void containerButtonsPerReturnKind() {
        const struct {
            uint8_t kind;
            QStringList captions;
            QStringList hints;
        } table[] = {
            {kReturnResident,
             {QStringLiteral("13%"), QStringLiteral("9%"), QStringLiteral("35%"), QStringLiteral("Дивиденды")},
             {QStringLiteral("Доходы, облагаемые по ставке 13% (КРОМЕ ДИВИДЕНДОВ), полученные от налоговых агентов "
                             "или иных источников выплаты, в т.ч. от физических лиц"),
              QStringLiteral("Доходы, облагаемые по ставке 9% (НЕ дивиденды)"),
              QStringLiteral("Доходы, облагаемые по ставке 35%"), QStringLiteral("Дивиденды")}},
            {kReturnNonResident,
             {QStringLiteral("30%"), QStringLiteral("15%"), QStringLiteral("13% (нерезиденты)")},
             {QStringLiteral("Доходы нерезидента"), QStringLiteral("Дивиденды"),
              QStringLiteral("Доходы нерезидентов, высококвалифицированных специалистов")}},
        };
        for (const auto& row : table) {
            Fixture f(row.kind);
            TfrRussianIncome& page = f.build();
            page.show();
            QStringList captions, hints;
            auto* layout = page.layout()->itemAt(0)->layout();
            for (int i = 0; i < layout->count(); ++i)
                if (auto* button = qobject_cast<QPushButton*>(layout->itemAt(i)->widget());
                    button && button->isVisible() && button->property("velmarInnerPageButton").toBool()) {
                    captions << button->text();
                    hints << button->toolTip();
                }
            QCOMPARE(captions, row.captions);
            QCOMPARE(hints, row.hints);
            QVERIFY(f.thirteen());
            QCOMPARE(f.thirteen()->Mode(), row.kind == kReturnResident ? TIncomeItemMode::Resident
                                                                       : TIncomeItemMode::NonResident);
            QCOMPARE(f.thirteen()->gbForeigner()->isVisible(), row.kind == kReturnResident);
        }
    }

    // A source and three lines entered through the dialogs give, once saved
    // and opened again, the figures of the same return written as JSON.
    void dialogsGiveTheReturnThatJsonGives() {
        Fixture f;
        f.slot->InspectionCode = "7701";
        f.slot->Person->Surname = "Иванов";
        f.slot->Person->OKTMO = "45382000";
        f.build();
        TfrThirteenPercent* page = f.thirteen();
        QVERIFY(!page->meObl()->isEnabled());

        onNextDialog<TfmInput13SourseIncome>([](TfmInput13SourseIncome& d) {
            QVERIFY(d.chbPrimaryWorkplase()->isVisibleTo(&d));
            d.meSourseName()->setText(QStringLiteral("ООО \"Ромашка\""));
            d.meINN()->setText(QStringLiteral("7707083893"));
            d.meKPP()->setText(QStringLiteral("770701001"));
            d.meOKATO()->setText(QStringLiteral("45382000"));
            d.chbPrimaryWorkplase()->setChecked(true);
            d.bnYes()->click();
        });
        page->AddSource();
        QCOMPARE(f.slot->Sources13.Count(), size_t(1));
        QCOMPARE(page->CurrentSource(), 0);
        QVERIFY(page->meObl()->isEnabled());

        auto addLine = [&](const std::string& code, const QString& amount, const QString& month,
                           const std::string& deduction = {}) {
            onNextDialog<TfmInput13Income>([=](TfmInput13Income& d) {
                answerCodes(d, code, deduction);
                QVERIFY(!d.meIncomeSum()->isEnabled());
                d.bnIncomeCodClick();
                QVERIFY(d.meIncomeSum()->isEnabled());
                QVERIFY(d.mePropSale()->isEnabled());
                d.meIncomeSum()->setText(amount);
                if (!deduction.empty())
                    d.bnSubtractCodClick();
                d.mePropSale()->setText(month);
                d.bnYes()->click();
            });
            page->AddIncome();
        };
        addLine("2000", QStringLiteral("50000"), QStringLiteral("1"));
        addLine("2000", QStringLiteral("50000,5"), QStringLiteral("2"));
        addLine("1211", QStringLiteral("15000"), QStringLiteral("3"), "510");
        QCOMPARE(f.services.checks.size(), size_t(0));
        const mTThirteenPercent& s = f.slot->Sources13.Item(0);
        QCOMPARE(s.Incomes.IncomeCount(), size_t(3));
        QCOMPARE(s.Incomes.IncomeItem(2).DeductionCode, 510);
        QCOMPARE(s.Incomes.IncomeItem(2).DeductionAmount, Currency::fromRoubles(12000)); // capped at MaxSum
        QCOMPARE(page->pnlItogIncomeSum()->text(), QStringLiteral("115000,5"));
        page->meObl()->setText(QStringLiteral("103000,5"));
        page->meTaxIsch()->setText(QStringLiteral("13390"));
        page->meHoldSum()->setText(QStringLiteral("13390"));
        f.page->SaveData();
        QCOMPARE(f.changes.counted >= 5, true);

        QTemporaryDir dir;
        f.slot->SaveToFile(dir.filePath(QStringLiteral("r.vx5")).toStdString());
        mTDeclaration opened;
        opened.LoadFromFile(dir.filePath(QStringLiteral("r.vx5")).toStdString());

        const std::string jsonText =
            "{\"InspectionCode\":\"7701\",\"IncomeKinds\":1,\"ReturnKind\":0,"
            "\"Person\":{\"Surname\":\"Иванов\",\"OKTMO\":\"45382000\"},"
            "\"Sources13\":[{\"SourceName\":\"ООО \\\"Ромашка\\\"\",\"SourceINN\":\"7707083893\",\"SourceKPP\":\"770701001\","
            "\"SourceOKTMO\":\"45382000\",\"StandardBySource\":1,\"TaxWithheld\":\"13390\",\"TaxableIncome\":\"103000.5\","
            "\"TaxComputed\":\"13390\","
            "\"Incomes\":[{\"IncomeCode\":2000,\"IncomeAmount\":\"50000\",\"Month\":1},"
            "{\"IncomeCode\":2000,\"IncomeAmount\":\"50000.5\",\"Month\":2},"
            "{\"IncomeCode\":1211,\"IncomeAmount\":\"15000\",\"DeductionCode\":510,\"DeductionAmount\":\"12000\","
            "\"Month\":3}]}]}";
        const auto json = DeclarationFromJsonText(jsonText);
        const std::string expected = computed(*json);
        QVERIFY(expected.find("103000.5") != std::string::npos || expected.find("115000.5") != std::string::npos);
        QCOMPARE(computed(opened), expected);

        // And the command line agrees: the saved file against the JSON text.
        QFile jsonFile(dir.filePath(QStringLiteral("r.json")));
        QVERIFY(jsonFile.open(QIODevice::WriteOnly));
        jsonFile.write(jsonText.data(), qint64(jsonText.size()));
        jsonFile.close();
        const QByteArray fromCli = test::cliCompute(dir.filePath(QStringLiteral("r.vx5")));
        QVERIFY2(fromCli.contains("115000.5"), fromCli.constData());
        QCOMPARE(fromCli, test::cliCompute(jsonFile.fileName()));
    }

    // Repeat, edit and delete on the lines; every change marks the return.
    void linesRepeatEditDelete() {
        Fixture f;
        mTThirteenPercent s = source13("ООО", 0);
        s.Incomes.AddIncome(item(2000, 100000000, 11));
        f.slot->Sources13.Append(mTThirteenPercent(s));
        f.build();
        f.page->SelectFirstRecord();
        TfrThirteenPercent* page = f.thirteen();
        QCOMPARE(page->CurrentSource(), 0);
        QCOMPARE(page->CurrentIncome(), 0);
        const int before = f.changes.counted;
        QCOMPARE(before, 0); // selecting a source changes nothing

        page->RepeatIncome();
        page->RepeatIncome();
        const auto& incomes = f.slot->Sources13.Item(0).Incomes;
        QCOMPARE(incomes.IncomeCount(), size_t(3));
        QCOMPARE(incomes.IncomeItem(1).Month, uint16_t(12));
        QCOMPARE(incomes.IncomeItem(2).Month, uint16_t(12)); // December stays December
        QCOMPARE(f.slot->Sources13.Item(0).TotalIncome, Currency::fromRoubles(30000));
        QCOMPARE(page->pnlItogIncomeSum()->text(), QStringLiteral("30000"));
        QCOMPARE(f.changes.counted, before + 2);

        // Edit: the dialog works on a copy; "Нет" leaves the line alone.
        onNextDialog<TfmInput13Income>([](TfmInput13Income& d) {
            d.meIncomeSum()->setText(QStringLiteral("1"));
            d.bnNo()->click();
        });
        page->EditIncome();
        QCOMPARE(incomes.IncomeItem(2).IncomeAmount, Currency::fromRoubles(10000));
        QCOMPARE(f.changes.counted, before + 2);
        onNextDialog<TfmInput13Income>([](TfmInput13Income& d) {
            QCOMPARE(d.pnlIncomeCod()->text(), QStringLiteral("2000"));
            QCOMPARE(d.mePropSale()->text(), QStringLiteral("12"));
            d.meIncomeSum()->setText(QStringLiteral("12500"));
            d.bnYes()->click();
        });
        page->EditIncome();
        QCOMPARE(incomes.IncomeItem(2).IncomeAmount, Currency::fromRoubles(12500));
        QCOMPARE(f.slot->Sources13.Item(0).TotalIncome, Currency::fromRoubles(32500));
        QCOMPARE(f.changes.counted, before + 3);

        // Deleting one line asks nothing.
        page->DeleteIncome();
        QCOMPARE(incomes.IncomeCount(), size_t(2));
        QCOMPARE(f.services.questions.size(), 0);
        QCOMPARE(page->CurrentIncome(), 1);
        QCOMPARE(page->pnlItogIncomeSum()->text(), QStringLiteral("20000"));
        QCOMPARE(f.changes.counted, before + 4);
    }

    // A source with lines goes only after the user agreed; the last source
    // gone leaves the totals empty and disabled.
    void deletingASourceWithLinesAsks() {
        Fixture f;
        f.slot->Sources13.Append(source13("Первый", 2));
        f.slot->Sources13.Append(source13("Второй", 0));
        f.build();
        f.page->SelectFirstRecord();
        TfrThirteenPercent* page = f.thirteen();

        f.services.confirmAnswer = false;
        page->DeleteSource();
        QCOMPARE(f.services.questions, QStringList{QStringLiteral("Удалить источник выплаты и все его доходы?")});
        QCOMPARE(f.slot->Sources13.Count(), size_t(2));
        QCOMPARE(f.changes.counted, 0);

        f.services.confirmAnswer = true;
        page->DeleteSource();
        QCOMPARE(f.slot->Sources13.Count(), size_t(1));
        QCOMPARE(f.slot->Sources13.Item(0).SourceName, std::string("Второй"));
        QCOMPARE(page->CurrentSource(), 0);
        QCOMPARE(f.changes.counted, 1);

        page->DeleteSource(); // no lines: no question
        QCOMPARE(f.services.questions.size(), 2);
        QCOMPARE(f.slot->Sources13.Count(), size_t(0));
        QCOMPARE(page->CurrentSource(), -1);
        QVERIFY(!page->meObl()->isEnabled());
        QVERIFY(page->meHoldSum()->text().isEmpty());
        QVERIFY(page->pnlItogIncomeSum()->text().isEmpty());
        QCOMPARE(f.changes.counted, 2);
    }

    // The totals follow the selected source and go back into it.
    void totalsFollowTheSelection() {
        Fixture f;
        f.slot->Sources13.Append(source13("Первый", 1));
        f.slot->Sources13.Append(source13("Второй", 1));
        f.slot->Sources13.Item(1).TaxWithheld = Currency::fromRoubles(3900);
        f.build();
        f.page->SelectFirstRecord();
        TfrThirteenPercent* page = f.thirteen();
        page->meHoldSum()->setText(QStringLiteral("1300"));
        QVERIFY(SelectRecordAt(page->lvSources(), 2));
        QCOMPARE(f.slot->Sources13.Item(0).TaxWithheld, Currency::fromRoubles(1300));
        QCOMPARE(page->meHoldSum()->text(), QStringLiteral("3900"));
        page->meHoldSum()->clear();
        f.page->SaveData();
        QCOMPARE(f.slot->Sources13.Item(1).TaxWithheld, Currency());
    }

    // Withheld more than the income: "Исправить" names the source; any other answer lets the user leave.
    void checkDataNamesTheSource() {
        Fixture f;
        f.slot->Sources13.Append(source13("Первый", 1));
        f.slot->Sources13.Append(source13("Второй", 1));
        f.slot->Sources13.Item(1).TaxWithheld = Currency::fromRoubles(999999);
        f.build();
        f.services.checkAnswers = {kCheckFix};
        QCOMPARE(f.page->CheckData(), uint16_t(2));
        QCOMPARE(f.services.checks.size(), size_t(1));
        QCOMPARE(f.services.checks[0].section, QStringLiteral("Доходы, облагаемые ставкой 13%"));
        QCOMPARE(f.services.checks[0].message,
                 QStringLiteral("По данному источнику выплаты общая сумма дохода меньше удержанной суммы"));
        f.services.checkAnswers = {kCheckSkip};
        QCOMPARE(f.page->CheckData(), uint16_t(0));
        f.page->FocusError(2);
        QCOMPARE(f.thirteen()->CurrentSource(), 1);
    }

    // The resident's line dialog needs a month; a stored code that is no
    // longer offered is shown and asked for again, not cleared.
    void lineDialogMends() {
        test::FakeServices services;
        std::vector<TCheckRequest> asked;
        auto ask = [&](const TCheckRequest& r) {
            asked.push_back(r);
            return int(kCheckFix);
        };
        {
            TfmInput13Income d(nullptr, ask, TIncomeItemMode::Resident);
            answerCodes(d, "2000");
            d.bnIncomeCodClick();
            d.meIncomeSum()->setText(QStringLiteral("100"));
            d.Confirm();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(asked.back().message, QStringLiteral("Не указан месяц получения дохода"));
            QVERIFY(!asked.back().skipEnabled);
            d.mePropSale()->setText(QStringLiteral("13"));
            d.mePropSale()->setText(QStringLiteral("5"));
            asked.clear();
            d.Confirm();
            QVERIFY(asked.empty());
            QCOMPARE(d.Item().Month, uint16_t(5));
        }
        {
            // 218 is a resident's deduction of 1530; on a non-resident's page it is not offered.
            TfmInput13Income d(nullptr, ask, TIncomeItemMode::NonResident);
            d.SetItem(item(1530, 20000000, 4, 218, 10000000));
            QCOMPARE(d.pnlSubtractCod()->text(), QStringLiteral("218"));
            QCOMPARE(d.meSubtractSum()->text(), QStringLiteral("1000"));
            QVERIFY(!d.mePropSale()->isEnabled());
            asked.clear();
            answerCodes(d, "1530", "201");
            d.Confirm();
            QCOMPARE(asked.size(), size_t(1));
            QCOMPARE(asked[0].message,
                     QStringLiteral("Код вычета 218 не предусмотрен для кода дохода 1530. Выберите вычет из справочника"));
            // "Исправить" opened the deduction list: the new choice is taken.
            QCOMPARE(d.pnlSubtractCod()->text(), QStringLiteral("201"));
            const mTSourseIncome edited = d.Item();
            QCOMPARE(edited.DeductionCode, 201);
            QCOMPARE(edited.Month, uint16_t(4)); // the month it cannot show is kept
        }
        {
            // Percentage deduction: computed, not editable.
            TfmInput13Income d(nullptr, ask, TIncomeItemMode::Resident);
            answerCodes(d, "2201", "405");
            d.bnIncomeCodClick();
            d.meIncomeSum()->setText(QStringLiteral("1000,55"));
            d.bnSubtractCodClick();
            QCOMPARE(d.meSubtractSum()->text(), QStringLiteral("200,11"));
            QVERIFY(!d.meSubtractSum()->isEnabled());
            QCOMPARE(d.Item().DeductionPercent, 20);
        }
        {
            // Non-resident 13% page: only the seven codes marked for it are offered.
            TfmInput13NRIncome d(nullptr, ask);
            std::vector<std::string> offered;
            d.SetChoosers(
                [&](const IncomeDict& dict, const std::string& current, const std::string& rate, bool nr) {
                    for (const auto& row : incomeCodeList(dict, current, rate, nr).rows)
                        offered.push_back(row.code);
                    return std::optional<IncomeCodeChoice>();
                },
                {});
            d.bnIncomeCodClick();
            QCOMPARE(offered, (std::vector<std::string>{"2000", "2001", "2010", "2012", "2300", "2530", "2791"}));
        }
    }

    // The farm-work group appears with farm pay and a deduction and goes with it.
    void farmGroupFollowsTheLines() {
        Fixture f;
        f.slot->Sources13.Append(source13("Ферма", 0));
        f.slot->Sources13.Item(0).Incomes.AddIncome(item(2791, 50000000, 3, 509, 50000000));
        f.build();
        f.page->show();
        f.page->SelectFirstRecord();
        TfrThirteenPercent* page = f.thirteen();
        QVERIFY(page->gbFerm()->isVisible());
        page->meFerm()->setText(QString());
        // Fifteen months is refused with a word at the field, never turned into twelve.
        QTest::keyClicks(page->meFerm(), QStringLiteral("15"));
        QCOMPARE(page->meFerm()->text(), QStringLiteral("1"));
        QCOMPARE(page->meFerm()->LastRefusal(), QStringLiteral("Введите число от 1 до 12"));
        page->DeleteIncome();
        QVERIFY(!page->gbFerm()->isVisible());
    }

    // Opening, looking at every page and source, and saving changes no byte
    // of the income records, also values the fields cannot show.
    void visitKeepsEveryIncomeRecord() {
        for (uint8_t kind : {kReturnResident, kReturnNonResident}) {
            Fixture f(kind);
            mTDeclaration& d = *f.slot;
            d.ForeignerFixedAdvance = Currency::fromUnits(12345);
            d.MonthsWorked = 15;
            for (int i = 0; i < 3; ++i) {
                mTThirteenPercent s = source13("Источник " + std::to_string(i), 3);
                s.TaxComputed = Currency::fromUnits(1234567);    // kopecks in a whole-rouble field
                s.TaxableIncome = Currency::fromUnits(10000001); // four decimals
                s.TaxWithheld = Currency::fromUnits(-10000);
                s.StandardBySource = 1;
                s.SetMonthAmount(4, Currency::fromRoubles(7));
                s.SourceAmount176 = Currency::fromRoubles(176);
                s.Incomes.AddIncome(item(2791, 1, 0, 509, 3));
                d.Sources13.Append(mTThirteenPercent(s));
                d.Sources13NR.Append(mTThirteenPercent(s));
            }
            d.Sources35.Append(oneIncomeSource<mTThirtyFivePercent>("Приз", 2740, 5000));
            d.DividendSources.Append(oneIncomeSource<mTThirtyPercent>("АО", 1010, 300));
            d.Sources9.Append(oneIncomeSource<mTThirtyPercent>("Банк", 1011, 5));
            QTemporaryDir dir;
            const std::string before = fileBytes(d, dir.filePath(QStringLiteral("a.vx5")));
            TfrRussianIncome& page = f.build();
            page.show();
            for (int inner = 0; inner < page.InnerPageCount(); ++inner) {
                page.ShowInnerPage(inner, 0);
                page.SelectFirstRecord();
                if (auto* list = qobject_cast<TListFrame*>(page.InnerPage()))
                    for (int row = 1; row <= 3; ++row)
                        list->FocusRecord(row);
            }
            page.SaveData();
            QCOMPARE(fileBytes(d, dir.filePath(QStringLiteral("b.vx5"))), before);
            QCOMPARE(f.changes.counted, 0);
        }
    }

    // Each page the check names shows the named source.
    void checkProblemsLeadToTheSource() {
        const struct {
            uint8_t kind;
            int inner;
        } table[] = {{kReturnResident, kInnerThirteen},   {kReturnResident, kInnerDividends},
                     {kReturnResident, kInnerThirtyFive}, {kReturnNonResident, kInnerThirteenNR},
                     {kReturnResident, kInnerNine},       {kReturnNonResident, kInnerThirteen},
                     {kReturnNonResident, kInnerDividends}};
        for (const auto& row : table) {
            Fixture f(row.kind);
            for (int i = 0; i < 3; ++i) {
                const std::string name = "Источник " + std::to_string(i);
                f.slot->Sources13.Append(source13(name, 1));
                f.slot->Sources13NR.Append(source13(name, 1));
                f.slot->Sources35.Append(oneIncomeSource<mTThirtyFivePercent>(name, 2740, 5000));
                f.slot->DividendSources.Append(oneIncomeSource<mTThirtyPercent>(name, 1010, 300));
                f.slot->Sources9.Append(oneIncomeSource<mTThirtyPercent>(name, 1011, 5));
            }
            TfrRussianIncome& page = f.build();
            page.show();
            page.ShowInnerPage(row.inner, 3);
            auto* list = qobject_cast<TListFrame*>(page.InnerPage());
            QVERIFY2(list, qPrintable(QStringLiteral("inner page %1 is no list page").arg(row.inner)));
            QCOMPARE(list->RecordView()->currentIndex().row(), 2);
        }
    }

    // The pages of one income per source store what their dialogs compute.
    void oneIncomePages() {
        Fixture f;
        f.build();
        f.page->show();
        auto fillSource = [](TfmOneIncomeSource& d, const char* inn) {
            d.meSourseName()->setText(QStringLiteral("Банк"));
            d.meINN()->setText(QString::fromLatin1(inn));
            d.meKPP()->setText(QStringLiteral("770701001"));
            d.meOKATO()->setText(QStringLiteral("45382000"));
        };

        // 9%: the tax at 9% in whole roubles, the taxable income equal to the income.
        f.page->ShowInnerPage(kInnerNine, 0);
        auto* nine = qobject_cast<TfrNinePercent*>(f.page->InnerPage());
        QVERIFY(nine);
        onNextDialog<TfmInput9SourseIncome>([&](TfmInput9SourseIncome& d) {
            fillSource(d, "770708389"); // the 9% payer is an organisation: ten digits
            d.meIncomeSum()->setText(QStringLiteral("1005,55"));
            d.bnYes()->click();
            QVERIFY(d.isVisible());
            d.meINN()->setText(QStringLiteral("7707083893"));
            d.bnYes()->click();
        });
        nine->AddSource();
        QCOMPARE(f.services.checks.at(0).message, QStringLiteral("Длинна ИНН должна быть равна 10 цифрам"));
        QCOMPARE(f.slot->Sources9.Count(), size_t(1));
        const mTThirtyPercent& s9 = f.slot->Sources9.Item(0);
        QCOMPARE(s9.IncomeCode, 1011);
        QCOMPARE(s9.TaxComputed, Currency::fromRoubles(90));
        QCOMPARE(s9.TaxableIncome, Currency::fromUnits(10055500));
        QCOMPARE(nine->Panel(0)->text(), QStringLiteral("1005,55"));

        // Dividends of a resident: the tax computed is compared with 13%.
        f.services.checks.clear();
        f.page->ShowInnerPage(kInnerDividends, 0);
        auto* dividends = qobject_cast<TfrThirtyPercent*>(f.page->InnerPage());
        QVERIFY(dividends);
        f.services.checkAnswers = {kCheckFix};
        onNextDialog<TfmInput30SourseIncome>([&](TfmInput30SourseIncome& d) {
            fillSource(d, "7707083893");
            d.meDividends()->setText(QStringLiteral("100000"));
            d.meTaxable()->setText(QStringLiteral("100000"));
            d.meTaxIsch()->setText(QStringLiteral("13011"));
            d.meHoldSum()->setText(QStringLiteral("13011"));
            d.bnYes()->click();
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), d.meTaxIsch());
            d.meTaxIsch()->setText(QStringLiteral("13005"));
            d.bnYes()->click();
        });
        dividends->AddSource();
        QCOMPARE(f.services.checks.size(), size_t(1));
        QCOMPARE(f.services.checks[0].message,
                 QStringLiteral("Исчисленный налог значительно отличает от 13% от облагаемой суммы диведендов"));
        QCOMPARE(f.slot->DividendSources.Item(0).IncomeCode, 1010);
        QCOMPARE(f.slot->DividendSources.Item(0).TaxComputed, Currency::fromRoubles(13005));

        // 35%: an advertising prize with its exemption, as the computation reads it.
        f.page->ShowInnerPage(kInnerThirtyFive, 0);
        auto* prizes = qobject_cast<TfrThirtyFivePercent*>(f.page->InnerPage());
        QVERIFY(prizes);
        onNextDialog<TfmInput35SourseIncome>([&](TfmInput35SourseIncome& d) {
            fillSource(d, "7707083893");
            d.SetChoosers(
                [](const IncomeDict& dict, const std::string&, const std::string& rate, bool) {
                    return rate == "35" ? incomeCodeChoice(dict, "2740") : std::nullopt;
                },
                [](const IncomeDict& dict, const std::string& income, const std::string&, bool) {
                    return deductionCodeChoice(dict, income, "505");
                });
            d.bnIncomeCodClick();
            d.meIncomeSum()->setText(QStringLiteral("6000"));
            d.bnSubtractCodClick();
            QCOMPARE(d.meSubtractSum()->text(), QStringLiteral("4000"));
            d.meSubtractSum()->setText(QStringLiteral("4500"));
            QCOMPARE(d.meSubtractSum()->text(), QStringLiteral("4000"));
            d.meHoldSum()->setText(QStringLiteral("700"));
            d.bnYes()->click();
        });
        prizes->AddSource();
        const mTThirtyFivePercent& prize = f.slot->Sources35.Item(0);
        QCOMPARE(prize.IncomeCode, 2740);
        QCOMPARE(prize.DeductionCode, 505);
        QCOMPARE(prize.DeductionAmount, Currency::fromRoubles(4000));
        QCOMPARE(prize.TotalIncome, Currency::fromRoubles(6000));
        QCOMPARE(prizes->Panel(2)->text(), QStringLiteral("505"));
        mTDeclaration copy(*f.slot);
        kTSvodSum svod;
        svod.Compute(copy);
        QCOMPARE(copy.Sources35.Item(0).TaxableIncome, Currency::fromRoubles(2000));

        // Deleting on these pages asks nothing; every change marked the return.
        const int counted = f.changes.counted;
        prizes->DeleteSource();
        QCOMPARE(f.slot->Sources35.Count(), size_t(0));
        QVERIFY(f.services.questions.isEmpty());
        QCOMPARE(f.changes.counted, counted + 1);
        QCOMPARE(counted, 3);
    }

    // A non-resident's dividends are compared with 15%.
    void nonResidentDividendsAtFifteen() {
        std::vector<TCheckRequest> asked;
        TfmInput30SourseIncome d(nullptr, [&](const TCheckRequest& r) {
            asked.push_back(r);
            return int(kCheckFix);
        }, kReturnNonResident);
        d.meSourseName()->setText(QStringLiteral("АО"));
        d.meINN()->setText(QStringLiteral("7707083893"));
        d.meKPP()->setText(QStringLiteral("770701001"));
        d.meOKATO()->setText(QStringLiteral("45382000"));
        d.meDividends()->setText(QStringLiteral("100000"));
        d.meTaxable()->setText(QStringLiteral("100000"));
        d.meTaxIsch()->setText(QStringLiteral("15000"));
        d.Confirm();
        QVERIFY(asked.empty());
        d.meTaxIsch()->setText(QStringLiteral("13000"));
        d.Confirm();
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0].message,
                 QStringLiteral("Исчисленный налог значительно отличает от 15% от облагаемой суммы диведендов"));
    }

    // 1 000 sources of 12 lines: the file read and the 13% page shown, timed
    // for the record (a measurement, not a pass mark).
    void largeReturnOpensQuickly() {
        Fixture f;
        for (int s = 0; s < 1000; ++s)
            f.slot->Sources13.Append(source13("ООО \"Источник " + std::to_string(s) + "\"", 12));
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("large.vx5")).toStdString();
        f.slot->SaveToFile(path);
        QElapsedTimer timer;
        timer.start();
        f.slot = std::make_unique<mTDeclaration>();
        f.slot->LoadFromFile(path);
        TfrRussianIncome& page = f.build();
        page.show();
        page.SelectFirstRecord();
        QApplication::processEvents();
        const qint64 ms = timer.elapsed();
        qInfo("1000 sources x 12 lines: file read, page built and shown in %lld ms", static_cast<long long>(ms));
        QCOMPARE(f.slot->Sources13.Count(), size_t(1000));
        QCOMPARE(f.thirteen()->IncomeModel()->rowCount(), 12);
    }
};

QTEST_MAIN(IncomePagesTest)
#include "IncomePagesTest.moc"
