// A return that holds every kind of record, opened in the main window: every
// page and inner page visited, every record of every list selected, then
// saved. What comes back is the file that went in, byte for
// byte, for the resident and for the non-resident form.
#include "WindowTestSupport.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "pages/ContainerFrame.h"
#include "pages/ListFrame.h"
#include "pages/PageHost.h"
#include "tests/support/FullReturn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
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
};

QTEST_MAIN(WholeReturnTest)
#include "WholeReturnTest.moc"
