#include "pages/DateEdit.h"

#include "pages/DeclChanged.h"
#include "pages/Formats.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace velmar {

TDateEdit::TDateEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    edit_->setObjectName(QStringLiteral("dateText"));
    edit_->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    edit_->setMaxLength(10);
    const QFontMetrics metrics(edit_->font());
    edit_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    button_->setObjectName(QStringLiteral("dateCalendar"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Выбрать дату в календаре"));
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &TDateEdit::textChangedByAnyone);
    connect(button_, &QToolButton::clicked, this, &TDateEdit::showCalendar);
}

QDate TDateEdit::date() const { return dateOfText(edit_->text()); }

bool TDateEdit::isEmpty() const { return edit_->text().isEmpty(); }

QString TDateEdit::text() const { return edit_->text(); }

void TDateEdit::setDate(const QDate& date) {
    const QString text = textOfDate(date);
    if (text == edit_->text())
        return;
    setTextQuietly(text, static_cast<int>(text.size()));
    lastText_ = text;
    lastRefusal_.clear();
    announceIfDateChanged();
}

void TDateEdit::ShowStoredDate(TDateTime value) {
    stored_ = value;
    storedText_ = value.days == 0 ? QString() : DateToText(value);
    storedShown_ = true;
    setTextQuietly(storedText_, 0);
    lastText_ = storedText_;
    lastDate_ = date();
}

TDateTime TDateEdit::StoredDate() const {
    if (storedShown_ && edit_->text() == storedText_)
        return stored_;
    const QDate shown = date();
    if (!shown.isValid())
        return TDateTime{};
    return encodeDate(shown.year(), shown.month(), shown.day()).value_or(TDateTime{});
}

void TDateEdit::setTextQuietly(const QString& text, int caret) {
    reentered_ = true;
    edit_->setText(text);
    edit_->setCursorPosition(caret);
    reentered_ = false;
}

void TDateEdit::refuse(const QString& reason) {
    lastRefusal_ = reason;
    if (edit_->isVisible())
        QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), reason, edit_, edit_->rect(), 4000);
    emit refused(reason);
}

void TDateEdit::announceIfDateChanged() {
    const QDate now = date();
    if (now == lastDate_)
        return;
    lastDate_ = now;
    SendDeclChanged();
    emit dateChanged(now);
}

void TDateEdit::typeKey(QChar ch) {
    FieldState state{edit_->text(), edit_->cursorPosition()};
    if (edit_->hasSelectedText()) {
        state.caret = edit_->selectionStart();
        state.text.remove(state.caret, edit_->selectedText().size());
    } else if (ch == kBackspace && state.caret == 0) {
        return;
    }
    const bool selectionOnly = edit_->hasSelectedText() && ch == kBackspace;
    const DateKeyResult result = selectionOnly ? DateKeyResult{state, {}} : typeDateKey(range_, state, ch);
    if (!result.refusal.isEmpty()) {
        refuse(result.refusal);
        return;
    }
    lastRefusal_.clear();
    setTextQuietly(result.state.text, result.state.caret);
    lastText_ = result.state.text;
    announceIfDateChanged();
}

// Text that arrives whole (pasted, dropped, deleted with Delete) passes the
// same rules or goes back.
void TDateEdit::textChangedByAnyone(const QString& text) {
    if (reentered_)
        return;
    if (const QString why = dateTextRefusal(range_, text); !why.isEmpty()) {
        setTextQuietly(lastText_, static_cast<int>(lastText_.size()));
        refuse(why);
        return;
    }
    lastText_ = text;
    lastRefusal_.clear();
    announceIfDateChanged();
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // After the click has placed the caret: the whole date is selected.
        QTimer::singleShot(0, edit_, [edit = edit_] {
            if (edit->hasFocus())
                edit->selectAll();
        });
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            key->ignore();
            return false; // the dialog's Enter
        }
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            showCalendar();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            typeKey(kBackspace);
            return true;
        }
        const QString typed = key->text();
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!command && typed.size() == 1 && typed[0].isPrint()) {
            typeKey(typed[0]);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {
// A key the text ignores travels up to this widget again; it goes no further down.
bool gForwardingKey = false;
} // namespace

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    if (gForwardingKey) {
        event->ignore();
        return;
    }
    const QScopedValueRollback forwarding(gForwardingKey, true);
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QApplication::sendEvent(edit_, &copy);
    event->setAccepted(copy.isAccepted());
}

void TDateEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && popup_ && !isEnabled())
        popup_->hide();
    QWidget::changeEvent(event);
}

void TDateEdit::showCalendar() {
    if (!isEnabled())
        return;
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("datePopup"));
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setObjectName(QStringLiteral("dateCalendarView"));
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setGridVisible(true);
        layout->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& picked) {
            popup_->hide();
            setDate(picked);
            edit_->setFocus();
        });
        connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& picked) {
            popup_->hide();
            setDate(picked);
            edit_->setFocus();
        });
    }
    calendar_->setDateRange(range_.minimum.isValid() ? range_.minimum : QDate(1900, 1, 1),
                            range_.maximum.isValid() ? range_.maximum : QDate(9999, 12, 31));
    const QDate shown = date();
    const QDate today = QDate::currentDate();
    calendar_->setSelectedDate(shown.isValid() ? shown : (range_.maximum.isValid() && today > range_.maximum ? range_.maximum : today));
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

} // namespace velmar
