#pragma once
// The date field of the pages: a text field typed as "dd.mm.yyyy" by the date
// rules, with a calendar pop-up beside it. It may be empty (a date the user
// has not given yet), shows a stored value as it is, and says why it refuses
// a key. Entering it by Tab or by a click selects the whole date, so that a
// date typed from there replaces it wherever the caret would have landed.
// moc cannot parse the model headers.
#ifndef Q_MOC_RUN
#include "model/DateTime.h"
#endif
#include "pages/DateRules.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace velmar {

class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The date shown; null while the field is empty or half typed.
    QDate date() const;
    // Shows a date, or empties the field for a null one.
    void setDate(const QDate& date);
    void clear() { setDate(QDate()); }
    bool isEmpty() const;
    QString text() const;

    QDate minimumDate() const { return range_.minimum; }
    QDate maximumDate() const { return range_.maximum; }
    void setMinimumDate(const QDate& date) { range_.minimum = date; }
    void setMaximumDate(const QDate& date) { range_.maximum = date; }
    void setDateRange(const QDate& minimum, const QDate& maximum) { range_ = {minimum, maximum}; }

    // A stored value as it is, even one outside the range; an empty (zero)
    // value shows an empty field. No change is reported.
    void ShowStoredDate(TDateTime value);
    // What to store: the loaded value itself while the field shows it
    // unchanged (so a time of day or an out-of-range date survives), else the
    // date shown, or zero for an empty or half-typed field.
    TDateTime StoredDate() const;

    QString LastRefusal() const { return lastRefusal_; }
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    // The calendar pop-up, created when first opened.
    QCalendarWidget* calendar() const { return calendar_; }
    void showCalendar();

signals:
    // The date shown changed (also to null when the field was emptied).
    void dateChanged(const QDate& date);
    void refused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Keys sent to the field as a whole are its text's keys.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void typeKey(QChar ch);
    void textChangedByAnyone(const QString& text);
    void setTextQuietly(const QString& text, int caret);
    void refuse(const QString& reason);
    void announceIfDateChanged();

    QLineEdit* edit_;
    QToolButton* button_;
    QCalendarWidget* calendar_ = nullptr;
    QWidget* popup_ = nullptr;
    DateRange range_;
    QString lastText_;
    QDate lastDate_;
    QString lastRefusal_;
    bool reentered_ = false;
    bool storedShown_ = false;
    TDateTime stored_;
    QString storedText_;
};

} // namespace velmar
