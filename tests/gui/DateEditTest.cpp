// The date field as a user meets it: a click or Tab lands anywhere in it and
// a whole date typed from there replaces what it showed; a stored value is
// shown and saved back as it is; a refused key says why; the calendar stays.
#include "GuiTestSupport.h"
#include "pages/DateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmar;

namespace {

// A window with a field before the date, so that Tab can walk into it.
struct Window {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    TDateEdit* date = new TDateEdit(&window);
    Window() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(date);
        window.show();
    }
};

TDateTime day(int y, int m, int d) { return encodeDateOrThrow(y, m, d); }

} // namespace

class DateEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false); }
    void aWholeDateFromWhereverTheCaretLands_data();
    void aWholeDateFromWhereverTheCaretLands();
    void typingIntoAnEmptyField();
    void storedValuesShownAndKeptAsTheyAre();
    void refusedKeyOrPasteSaysWhy();
    void calendarPicksADate();
};

void DateEditTest::aWholeDateFromWhereverTheCaretLands_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("keys");
    QTest::newRow("click in the month, digits") << "click" << "20052015";
    QTest::newRow("click in the month, with dots") << "click" << "20.05.2015";
    QTest::newRow("Ctrl+A") << "selectAll" << "20.05.2015";
    QTest::newRow("Tab") << "tab" << "20.05.2015";
    QTest::newRow("Tab, short day and month") << "tab" << "20.5.2015";
}

void DateEditTest::aWholeDateFromWhereverTheCaretLands() {
    QFETCH(QString, how);
    QFETCH(QString, keys);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.date->setDate(QDate(2014, 1, 1));
    QLineEdit* text = w.date->lineEdit();
    if (how == QLatin1String("click")) {
        // Between the month's digits.
        const int x = text->fontMetrics().horizontalAdvance(QStringLiteral("01.0")) + 4;
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(x, text->height() / 2));
    } else if (how == QLatin1String("selectAll")) {
        text->setFocus();
        QTest::qWait(0);
        text->setCursorPosition(4);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    } else {
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
    }
    QTRY_VERIFY(text->hasFocus());
    QTest::qWait(0); // the selection made when the field is entered
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QCOMPARE(text->text(), QStringLiteral("20.05.2015"));
    QCOMPARE(w.date->date(), QDate(2015, 5, 20));
}

void DateEditTest::typingIntoAnEmptyField() {
    test::ChangeCounter counter;
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy changed(w.date, &TDateEdit::dateChanged);
    QTest::mouseClick(w.date->lineEdit(), Qt::LeftButton);
    QTest::qWait(0);
    QTest::keyClicks(w.date->lineEdit(), QStringLiteral("31"));
    QCOMPARE(w.date->text(), QStringLiteral("31."));
    QVERIFY(!w.date->date().isValid());
    QCOMPARE(changed.count(), 0); // no date yet
    QTest::keyClicks(w.date->lineEdit(), QStringLiteral("122015"));
    QCOMPARE(w.date->date(), QDate(2015, 12, 31));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(counter.received, 1);
    QCOMPARE(w.date->StoredDate(), day(2015, 12, 31));
    // Emptied again: zero is stored, which the check asks about.
    w.date->lineEdit()->selectAll();
    QTest::keyClick(w.date->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(w.date->text(), QString());
    QCOMPARE(w.date->StoredDate(), TDateTime{});
    QCOMPARE(changed.count(), 2);
}

void DateEditTest::storedValuesShownAndKeptAsTheyAre() {
    test::ChangeCounter counter;
    const struct {
        const char* what;
        TDateTime stored;
        QString shown;
    } table[] = {
        {"empty", TDateTime{}, QString()},
        {"a date", day(1980, 6, 15), QStringLiteral("15.06.1980")},
        {"with a time of day", TDateTime{day(2015, 3, 1).days + 0.5}, QStringLiteral("01.03.2015")},
        {"outside the field's range", day(2016, 2, 1), QStringLiteral("01.02.2016")},
    };
    for (const auto& row : table) {
        TDateEdit date;
        date.setDateRange(QDate(2015, 1, 1), QDate(2015, 12, 31));
        date.ShowStoredDate(row.stored);
        QVERIFY2(date.text() == row.shown, row.what);
        QVERIFY2(date.StoredDate() == row.stored, row.what);
    }
    QCOMPARE(counter.received, 0);
    // Changed by the user, the shown date is stored.
    TDateEdit date;
    date.ShowStoredDate(TDateTime{day(2015, 3, 1).days + 0.5});
    date.lineEdit()->setCursorPosition(1);
    QTest::keyClicks(date.lineEdit(), QStringLiteral("2"));
    QCOMPARE(date.text(), QStringLiteral("02.03.2015"));
    QCOMPARE(date.StoredDate(), day(2015, 3, 2));
}

void DateEditTest::refusedKeyOrPasteSaysWhy() {
    TDateEdit date;
    date.setDateRange(QDate(2015, 1, 1), QDate(2015, 12, 31));
    QSignalSpy refused(&date, &TDateEdit::refused);
    QTest::keyClicks(date.lineEdit(), QStringLiteral("31122014"));
    QCOMPARE(date.text(), QStringLiteral("31.12.201"));
    QCOMPARE(date.LastRefusal(), QStringLiteral("Дата должна быть не раньше 01.01.2015"));
    QCOMPARE(refused.count(), 1);
    QTest::keyClick(date.lineEdit(), Qt::Key_5);
    QCOMPARE(date.date(), QDate(2015, 12, 31));
    QCOMPARE(date.LastRefusal(), QString());
    // Pasted over the whole field.
    date.lineEdit()->selectAll();
    date.lineEdit()->insert(QStringLiteral("32.13.2015"));
    QCOMPARE(date.text(), QStringLiteral("31.12.2015"));
    QCOMPARE(date.LastRefusal(), QStringLiteral("Нет такого дня: 32"));
    date.lineEdit()->selectAll();
    date.lineEdit()->insert(QStringLiteral("01.06.2015"));
    QCOMPARE(date.date(), QDate(2015, 6, 1));
}

void DateEditTest::calendarPicksADate() {
    test::ChangeCounter counter;
    Window w;
    w.date->setDateRange(QDate(2015, 1, 1), QDate(2015, 12, 31));
    QTest::mouseClick(w.date->calendarButton(), Qt::LeftButton);
    QCalendarWidget* calendar = w.date->calendar();
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->minimumDate(), QDate(2015, 1, 1));
    emit calendar->clicked(QDate(2015, 7, 14));
    QCOMPARE(w.date->text(), QStringLiteral("14.07.2015"));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(counter.received, 1);
}

QTEST_MAIN(DateEditTest)
#include "DateEditTest.moc"
