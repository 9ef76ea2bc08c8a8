// A return that holds every kind of record, opened in the main window: every
// page and inner page visited, every record of every list selected, then
// saved. What comes back is the file that went in, byte for byte, for the
// resident and for the non-resident form. And a new user's way from an empty
// return, through the pages and their dialogs, to a check that passes.
#include "PageTestSupport.h"
#include "WindowTestSupport.h"
#include "dicts/RegionList.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "pages/ContainerFrame.h"
#include "pages/DateEdit.h"
#include "pages/FrameThirteenPercent.h"
#include "pages/Input13Income.h"
#include "pages/Input13SourseIncome.h"
#include "pages/InputIncomeCode.h"
#include "pages/InputRegionName.h"
#include "pages/ListFrame.h"
#include "pages/PageHost.h"
#include "tests/support/FullReturn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmar;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail("the saved return cannot be read back", __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

// Selects every record of a list page, first to last and back to the first.
int visitRecords(TThinkingFrame* page) {
    auto* list = qobject_cast<TListFrame*>(page);
    if (!list || !list->RecordView() || !list->RecordView()->model())
        return 0;
    const int rows = list->RecordView()->model()->rowCount();
    for (int position = 1; position <= rows; ++position)
        list->FocusRecord(position);
    if (rows > 0)
        list->FocusRecord(1);
    return rows;
}

} // namespace

class WholeReturnTest : public QObject {
    Q_OBJECT
    QTemporaryDir files_;

private slots:
    void initTestCase() { test::PrepareWindowTests(); }

    void everyPageVisitedAndSavedKeepsTheFile_data() {
        QTest::addColumn<int>("returnKind");
        QTest::newRow("resident") << int(kReturnResident);
        QTest::newRow("non-resident") << int(kReturnNonResident);
    }
    void everyPageVisitedAndSavedKeepsTheFile() {
        QFETCH(int, returnKind);
        std::unique_ptr<mTDeclaration> full = DeclarationFromJsonText(test::kFullReturn);
        full->ReturnKind = static_cast<uint8_t>(returnKind);
        const QString path = files_.filePath(QStringLiteral("full-%1.vx5").arg(returnKind));
        full->SaveToFile(QFile::encodeName(path).toStdString());
        const QByteArray before = bytesOf(path);
        QVERIFY(!before.isEmpty());

        test::TestWindow window({path});
        TFormMain& w = *window;
        test::ScriptedDialogs& dialogs_ = window.dialogs;
        w.resize(1000, 700);
        w.show();
        QCOMPARE(w.DocumentFileName(), path);

        int pagesVisited = 0, recordsVisited = 0;
        for (TPageId id : {TPageId::InitialData, TPageId::PersonData, TPageId::RussianIncome, TPageId::ForeignIncome,
                           TPageId::BusinessIncome, TPageId::InvestTov, TPageId::Deduction, TPageId::InitialData}) {
            QAbstractButton* button = w.PageButton(id);
            // A non-resident has no deductions to claim.
            const bool expected = !(id == TPageId::Deduction && returnKind == kReturnNonResident);
            QCOMPARE(button->isEnabled(), expected);
            if (!expected)
                continue;
            button->click();
            QVERIFY2(w.CurrentPageId() == id,
                     qPrintable(QStringLiteral("%1 not reached: %2")
                                    .arg(button->text(), dialogs_.checks.empty() ? QString()
                                                                                 : dialogs_.checks.back().section +
                                                                                       QStringLiteral(": ") +
                                                                                       dialogs_.checks.back().message)));
            ++pagesVisited;
            TThinkingFrame* page = w.CurrentPage();
            if (auto* container = qobject_cast<TContainerFrame*>(page)) {
                for (int inner = 0; inner < container->InnerPageCount(); ++inner) {
                    if (!container->InnerPageShown(inner))
                        continue;
                    // The first inner page is shown already; the others must let it go.
                    if (container->InnerHost().CurrentId() != inner)
                        QVERIFY2(container->InnerHost().ButtonClicked(inner),
                                 qPrintable(QStringLiteral("inner page %1 of %2: %3")
                                                .arg(inner)
                                                .arg(button->text(), dialogs_.checks.empty()
                                                                         ? QString()
                                                                         : dialogs_.checks.back().message)));
                    recordsVisited += visitRecords(container->InnerPage());
                }
            } else {
                // A list page opens on its first record.
                if (auto* list = qobject_cast<TListFrame*>(page); list && list->RecordView()->model()->rowCount() > 0)
                    QVERIFY2(list->RecordView()->currentIndex().row() == 0, qPrintable(button->text()));
                recordsVisited += visitRecords(page);
            }
        }
        for (const QString& question : dialogs_.questions)
            qWarning("asked: %s", qPrintable(question));
        for (const TCheckRequest& check : dialogs_.checks)
            qWarning("%s: %s", qPrintable(check.section), qPrintable(check.message));
        QVERIFY2(dialogs_.checks.empty(), "a page refused to be left");
        // The 13% or non-resident sources, the foreign income, the activities, the partnership.
        QVERIFY2(recordsVisited >= 4, qPrintable(QString::number(recordsVisited)));

        // Saved under a new name, so that the file compared is surely the one
        // this visit wrote.
        const QString again = files_.filePath(QStringLiteral("again-%1.vx5").arg(returnKind));
        dialogs_.saveNames = {again};
        w.SaveAsDocExecute();
        QVERIFY(dialogs_.errors.isEmpty());
        QCOMPARE(w.DocumentFileName(), again);
        const QByteArray after = bytesOf(again);
        if (after != before) {
            // Name the fields that moved before failing on the bytes.
            mTDeclaration saved;
            saved.LoadFromFile(QFile::encodeName(again).toStdString());
            const QStringList was = QString::fromStdString(DeclarationToJson(*full).dump(1)).split(QLatin1Char('\n'));
            const QStringList is = QString::fromStdString(DeclarationToJson(saved).dump(1)).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < std::min(was.size(), is.size()); ++i)
                if (was[i] != is[i])
                    qWarning("line %lld: %s became %s", static_cast<long long>(i), qPrintable(was[i]), qPrintable(is[i]));
        }
        QCOMPARE(after, before);
        QCOMPARE(pagesVisited, returnKind == kReturnNonResident ? 7 : 8);
    }

    // Wages of one employer typed in as a person does, page by page.
    void anEmptyReturnFilledThroughThePagesPassesTheCheck() {
        test::TestWindow window;
        TFormMain& w = *window;
        w.resize(1000, 700);
        w.show();
        test::typeInto(w.findChild<QWidget*>(QStringLiteral("meInspection")), QStringLiteral("7701"));

        w.PageButton(TPageId::PersonData)->click();
        QCOMPARE(w.CurrentPageId(), TPageId::PersonData);
        test::typeInto(w.findChild<QWidget*>(QStringLiteral("meSurName")), QStringLiteral("Петров"));
        test::typeInto(w.findChild<QWidget*>(QStringLiteral("meName")), QStringLiteral("Пётр"));
        test::typeInto(w.findChild<QWidget*>(QStringLiteral("meINN")), QStringLiteral("770100000079"));
        // A new return has no birth date until one is typed; a letter slipped in
        // is refused at its key and the date comes out as meant.
        auto* birthDate = w.findChild<TDateEdit*>(QStringLiteral("dtBirthDate"));
        QVERIFY(birthDate);
        test::typeInto(birthDate, QStringLiteral("2.o3.1980"));
        QCOMPARE(birthDate->text(), QStringLiteral("02.03.1980"));
        w.findChild<QAbstractButton*>(QStringLiteral("fbPersonAddress"))->click();
        test::whenShown<TfmRegionName>([](TfmRegionName& regions) {
            regions.SelectRow(preselectRegion(77));
            regions.Confirm();
        });
        w.findChild<QAbstractButton*>(QStringLiteral("bnRegion"))->click();
        test::typeInto(w.findChild<QWidget*>(QStringLiteral("meStreet")), QStringLiteral("Тверская"));
        test::typeInto(w.findChild<QWidget*>(QStringLiteral("meOKATO")), QStringLiteral("45382000"));

        w.PageButton(TPageId::RussianIncome)->click();
        QCOMPARE(w.CurrentPageId(), TPageId::RussianIncome);
        auto* container = qobject_cast<TContainerFrame*>(w.CurrentPage());
        QVERIFY(container);
        auto* thirteen = qobject_cast<TfrThirteenPercent*>(container->InnerPage());
        QVERIFY(thirteen);
        test::whenShown<TfmInput13SourseIncome>([](TfmInput13SourseIncome& d) {
            test::typeInto(d.meSourseName(), QStringLiteral("ООО Ромашка"));
            test::typeInto(d.meINN(), QStringLiteral("7707083893"));
            test::typeInto(d.meKPP(), QStringLiteral("770701001"));
            test::typeInto(d.meOKATO(), QStringLiteral("45382000"));
            d.chbPrimaryWorkplase()->setChecked(true);
            d.Confirm();
        });
        thirteen->AddSource();
        QCOMPARE(w.Declaration().Sources13.Count(), size_t(1));
        for (const char* month : {"1", "12"}) {
            test::whenShown<TfmInput13Income>([month](TfmInput13Income& d) {
                // The code from the code dialog, as a person picks it.
                test::whenShown<TfmInputIncomeCode>([](TfmInputIncomeCode& codes) {
                    test::chooseRow(codes, QStringLiteral("2000"));
                    codes.Confirm();
                });
                d.bnIncomeCodClick();
                // Letters typed into an amount are refused at the key, never
                // dropped afterwards in a way that changes the figure.
                test::typeInto(d.meIncomeSum(), QStringLiteral("50abc000"));
                QCOMPARE(d.meIncomeSum()->text(), QStringLiteral("50000"));
                test::typeInto(d.mePropSale(), QString::fromLatin1(month));
                d.Confirm();
            });
            thirteen->AddIncome();
        }
        test::typeInto(thirteen->meObl(), QStringLiteral("100000"));
        test::typeInto(thirteen->meTaxIsch(), QStringLiteral("13000"));
        test::typeInto(thirteen->meHoldSum(), QStringLiteral("13000"));

        w.CheckDocExecute();
        for (const TCheckRequest& check : window.dialogs.checks)
            qWarning("%s: %s", qPrintable(check.section), qPrintable(check.message));
        QVERIFY(window.dialogs.checks.empty());
        QCOMPARE(window.dialogs.infos, QStringList{QStringLiteral("Проверка декларации завершена успешно")});
        const mTThirteenPercent& source = w.Declaration().Sources13.Item(0);
        QCOMPARE(source.Incomes.IncomeCount(), size_t(2));
        QCOMPARE(source.TotalIncome, Currency::fromRoubles(100000));
        QCOMPARE(source.TaxWithheld, Currency::fromRoubles(13000));
        QCOMPARE(w.Declaration().Person->RegionCode, uint16_t(77));
        QCOMPARE(w.Declaration().Person->BirthDate.days, encodeDateOrThrow(1980, 3, 2).days);

        // One press too many on "Повторить доход" for December: the rows add up
        // to more than the certificate says, and the check asks, offering to skip.
        thirteen->RepeatIncome();
        QCOMPARE(w.Declaration().Sources13.Item(0).Incomes.IncomeCount(), size_t(3));
        window.dialogs.infos.clear();
        window.dialogs.checkAllAnswers = {int(kCheckSkip)};
        w.CheckDocExecute();
        QCOMPARE(window.dialogs.checks.size(), size_t(1));
        QVERIFY(window.dialogs.checks[0].question);
        QCOMPARE(window.dialogs.checks[0].message,
                 QStringLiteral("По данному источнику выплаты доход с одним и тем же кодом указан за один месяц дважды"));
        QCOMPARE(window.dialogs.infos, QStringList{QStringLiteral("Проверка декларации завершена успешно")});

        window.dialogs.checkAllAnswers = {int(kCheckFix)};
        w.PageButton(TPageId::InitialData)->click();
        w.CheckDocExecute();
        QCOMPARE(window.dialogs.checks.size(), size_t(2));
        QCOMPARE(w.CurrentPageId(), TPageId::RussianIncome);
        QCOMPARE(window.dialogs.infos.size(), 1);
    }
};

QTEST_MAIN(WholeReturnTest)
#include "WholeReturnTest.moc"
