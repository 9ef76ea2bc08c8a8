#include "pages/DateRules.h"

#include <QList>

namespace velmar {
namespace {

constexpr QChar kDot = QLatin1Char('.');
constexpr int kSectionLength[] = {2, 2, 4};

bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }
bool isSeparator(QChar ch) {
    return ch == kDot || ch == QLatin1Char(',') || ch == QLatin1Char('/') || ch == QLatin1Char('-');
}

QString shown(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

const QString kDigitsOnly = QStringLiteral("В дату вводятся цифры: ДД.ММ.ГГГГ");

// Why the text, whole or half typed, can never become a date; empty if it can.
QString shapeRefusal(const DateRange& range, QStringView text) {
    const QList<QStringView> parts = text.split(kDot);
    if (parts.size() > 3)
        return kDigitsOnly;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].size() > kSectionLength[i])
            return kDigitsOnly;
        for (QChar ch : parts[i])
            if (!isDigit(ch))
                return kDigitsOnly;
    }
    if (parts[0].size() == 2) {
        const int day = parts[0].toInt();
        if (day < 1 || day > 31)
            return QStringLiteral("Нет такого дня: %1").arg(parts[0]);
    }
    if (parts.size() > 1 && parts[1].size() == 2) {
        const int month = parts[1].toInt();
        if (month < 1 || month > 12)
            return QStringLiteral("Нет такого месяца: %1").arg(parts[1]);
    }
    if (parts.size() == 3 && parts[0].size() == 2 && parts[1].size() == 2 && parts[2].size() == 4) {
        const QDate date = dateOfText(text);
        if (!date.isValid())
            return QStringLiteral("Нет такой даты: %1").arg(text);
        if (range.minimum.isValid() && date < range.minimum)
            return QStringLiteral("Дата должна быть не раньше %1").arg(shown(range.minimum));
        if (range.maximum.isValid() && date > range.maximum)
            return QStringLiteral("Дата должна быть не позже %1").arg(shown(range.maximum));
    }
    return {};
}

struct Section {
    int index = 0; // 0 day, 1 month, 2 year
    int start = 0, end = 0;
};

Section sectionAt(const QString& text, int caret) {
    Section s;
    s.index = static_cast<int>(text.left(caret).count(kDot));
    s.start = s.index == 0 ? 0 : static_cast<int>(text.lastIndexOf(kDot, caret - 1)) + 1;
    const qsizetype next = text.indexOf(kDot, caret);
    s.end = next < 0 ? static_cast<int>(text.size()) : static_cast<int>(next);
    return s;
}

// After a day or a month is complete, the caret moves behind its dot.
void leaveFullSection(FieldState& state) {
    const Section s = sectionAt(state.text, state.caret);
    if (s.index >= 2 || state.caret != s.end || s.end - s.start < kSectionLength[s.index])
        return;
    if (state.caret == state.text.size())
        state.text += kDot;
    ++state.caret;
}

DateKeyResult refused(const FieldState& state, const QString& why) { return {state, why}; }

DateKeyResult typeDigit(const DateRange& range, const FieldState& state, QChar digit) {
    FieldState next = state;
    Section s = sectionAt(next.text, next.caret);
    if (s.end - s.start >= kSectionLength[s.index]) {
        if (next.caret == s.start) {
            next.text.replace(s.start, s.end - s.start, digit); // a full section starts afresh
        } else if (next.caret < s.end) {
            next.text[next.caret] = digit; // or is typed over from the middle
        } else if (s.index < 2 && s.end < next.text.size()) {
            next.caret = s.end + 1; // on to the next section
            return typeDigit(range, next, digit);
        } else {
            return refused(state, QStringLiteral("Дата введена полностью"));
        }
    } else {
        next.text.insert(next.caret, digit);
    }
    ++next.caret;
    s = sectionAt(next.text, next.caret);
    // A day above 3 or a month above 1 can only be one digit long.
    const QChar highestFirst = s.index == 0 ? QLatin1Char('3') : QLatin1Char('1');
    if (s.index < 2 && s.end - s.start == 1 && next.caret == s.end && digit > highestFirst) {
        next.text.insert(s.start, QLatin1Char('0'));
        ++next.caret;
    }
    if (const QString why = shapeRefusal(range, next.text); !why.isEmpty())
        return refused(state, why);
    leaveFullSection(next);
    return {next, {}};
}

DateKeyResult typeSeparator(const DateRange& range, const FieldState& state) {
    FieldState next = state;
    const Section s = sectionAt(next.text, next.caret);
    // The dot the field put in itself: typing it too changes nothing.
    if (s.end == s.start && next.caret > 0 && next.text[next.caret - 1] == kDot)
        return {state, {}};
    if (s.index >= 2)
        return refused(state, QStringLiteral("Год вводится четырьмя цифрами"));
    if (s.end == s.start)
        return refused(state, kDigitsOnly);
    if (s.end - s.start == 1) {
        next.text.insert(s.start, QLatin1Char('0'));
        if (next.caret > s.start)
            ++next.caret;
    }
    const Section padded = sectionAt(next.text, next.caret);
    next.caret = padded.end;
    if (const QString why = shapeRefusal(range, next.text); !why.isEmpty())
        return refused(state, why);
    leaveFullSection(next);
    return {next, {}};
}

DateKeyResult typeBackspace(const FieldState& state) {
    if (state.caret == 0)
        return {state, {}};
    FieldState next = state;
    // A dot in the middle stays: the caret only steps over it.
    if (next.text[next.caret - 1] == kDot && next.caret < next.text.size()) {
        --next.caret;
        return {next, {}};
    }
    next.text.remove(next.caret - 1, 1);
    --next.caret;
    return {next, {}};
}

} // namespace

DateKeyResult typeDateKey(const DateRange& range, FieldState state, QChar ch) {
    state.caret = qBound(0, state.caret, static_cast<int>(state.text.size()));
    if (ch == kBackspace)
        return typeBackspace(state);
    if (isDigit(ch))
        return typeDigit(range, state, ch);
    if (isSeparator(ch))
        return typeSeparator(range, state);
    return refused(state, kDigitsOnly);
}

FieldState typeDateKeys(const DateRange& range, FieldState state, QStringView keys) {
    for (QChar ch : keys)
        state = typeDateKey(range, state, ch).state;
    return state;
}

QDate dateOfText(QStringView text) {
    if (text.size() != 10 || text[2] != kDot || text[5] != kDot)
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!isDigit(text[i]))
            return {};
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
}

QString textOfDate(const QDate& date) { return date.isValid() ? shown(date) : QString(); }

QString dateTextRefusal(const DateRange& range, const QString& text) { return shapeRefusal(range, text); }

} // namespace velmar
