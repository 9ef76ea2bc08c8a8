#include "pages/MaskRules.h"

#include "model/Currency.h"
#include "pages/TextRules.h"

namespace velmar {
namespace {

bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

bool isPhoneChar(QChar ch) {
    return isDigit(ch) || ch == QLatin1Char('+') || ch == QLatin1Char(' ') || ch == QLatin1Char('-')
           || ch == QLatin1Char('(') || ch == QLatin1Char(')');
}

QString withoutGroupBlanks(QStringView text) {
    QString plain;
    plain.reserve(text.size());
    for (QChar ch : text)
        if (!isGroupBlank(ch))
            plain += ch;
    return plain;
}

// A decimal amount with the comma as separator, as the conversion of amounts
// reads it; blanks between the thousands are ignored, and only there. A lone
// comma stays acceptable: it is what a typed separator leaves in an empty
// field, and it reads as zero.
bool isAmountText(const QString& text) {
    const QString trimmed = TrimmedText(text);
    if (trimmed == QString(kDecimalComma))
        return true;
    const qsizetype comma = trimmed.indexOf(kDecimalComma);
    for (qsizetype i = comma < 0 ? trimmed.size() : comma; i < trimmed.size(); ++i)
        if (isGroupBlank(trimmed[i]))
            return false;
    const QString plain = withoutGroupBlanks(trimmed);
    const QByteArray latin = plain.toLatin1();
    if (QString::fromLatin1(latin) != plain)
        return false;
    return Currency::parse(std::string_view(latin.constData(), static_cast<size_t>(latin.size())), ',').has_value();
}

qsizetype wholeDigits(QStringView text) {
    const qsizetype comma = text.indexOf(kDecimalComma);
    return withoutGroupBlanks(comma < 0 ? text : text.left(comma)).size();
}

QString amountLimitRefusal(const MaskRule& rule, QStringView text) {
    const qsizetype comma = text.indexOf(kDecimalComma);
    if (rule.wholeLength > 0 && wholeDigits(text) > rule.wholeLength)
        return QStringLiteral("В сумме не больше %1 цифр до запятой").arg(rule.wholeLength);
    if (comma >= 0 && rule.fractionalLength > 0 && text.size() - comma - 1 > rule.fractionalLength)
        return QStringLiteral("В сумме не больше %1 знаков после запятой: копейки не округляются")
            .arg(rule.fractionalLength);
    return {};
}

bool withinLength(const MaskRule& rule, qsizetype length) { return rule.wholeLength == 0 || length <= rule.wholeLength; }

QString lengthRefusal(const MaskRule& rule) { return QStringLiteral("Не больше %1 символов").arg(rule.wholeLength); }

bool hasRange(const MaskRule& rule) { return rule.minimum != 0 || rule.maximum != 0; }

QString rangeRefusal(const MaskRule& rule) {
    return QStringLiteral("Введите число от %1 до %2").arg(rule.minimum).arg(rule.maximum);
}

// A number outside the range is refused even half typed: with a range that
// starts at 1 a leading zero or a digit too many can never become valid.
bool withinRange(const MaskRule& rule, QStringView digits) {
    if (!hasRange(rule) || digits.isEmpty())
        return true;
    bool ok = false;
    const int value = digits.toString().toInt(&ok);
    return ok && value >= rule.minimum && value <= rule.maximum;
}

const QString kAmountChars = QStringLiteral("В сумму вводятся только цифры, одна запятая и пробелы между разрядами");

} // namespace

bool isGroupBlank(QChar ch) {
    return ch == QLatin1Char(' ') || ch == QChar(0x00A0) || ch == QChar(0x202F);
}

KeyResult applyKey(const MaskRule& rule, QStringView text, int caret, QChar ch) {
    if (ch == kBackspace)
        return {true, ch, {}};
    caret = qBound(0, caret, static_cast<int>(text.size()));
    if (!isStorableChar(ch))
        return {false, {}, QStringLiteral("Этот знак нельзя сохранить в декларации")};
    switch (rule.editType) {
    case edtCurrency: {
        QChar typed = ch;
        if (ch == QLatin1Char('.') || ch == QLatin1Char(','))
            typed = kDecimalComma;
        else if (!isDigit(ch) && !isGroupBlank(ch))
            return {false, {}, kAmountChars};
        if (typed == kDecimalComma && text.contains(kDecimalComma))
            return {false, {}, QStringLiteral("Запятая в сумме уже есть")};
        const QString result = text.left(caret).toString() + typed + text.mid(caret).toString();
        if (isGroupBlank(typed)) {
            const qsizetype comma = text.indexOf(kDecimalComma);
            if (caret == 0 || (comma >= 0 && caret > comma))
                return {false, {}, QStringLiteral("Пробел отделяет разряды целой части суммы")};
            return {true, typed, {}};
        }
        if (const QString limit = amountLimitRefusal(rule, result); !limit.isEmpty())
            return {false, {}, limit};
        if (!isAmountText(result))
            return {false, {}, QStringLiteral("Слишком большая сумма")};
        return {true, typed, {}};
    }
    case edtDigital: {
        if (!isDigit(ch))
            return {false, {}, QStringLiteral("В это поле вводятся только цифры")};
        if (!withinLength(rule, text.size() + 1))
            return {false, {}, QStringLiteral("Не больше %1 цифр").arg(rule.wholeLength)};
        const QString result = text.left(caret).toString() + ch + text.mid(caret).toString();
        if (!withinRange(rule, result))
            return {false, {}, rangeRefusal(rule)};
        return {true, ch, {}};
    }
    case edtChar:
        if (isDigit(ch))
            return {false, {}, QStringLiteral("Цифры в этом поле не вводятся")};
        if (!withinLength(rule, text.size() + 1))
            return {false, {}, lengthRefusal(rule)};
        return {true, ch, {}};
    case edtNone:
        if (!withinLength(rule, text.size() + 1))
            return {false, {}, lengthRefusal(rule)};
        return {true, ch, {}};
    case edtPhone:
        if (!isPhoneChar(ch))
            return {false, {}, QStringLiteral("В номер телефона вводятся цифры, пробел, «+», «-» и скобки")};
        if (!withinLength(rule, text.size() + 1))
            return {false, {}, lengthRefusal(rule)};
        return {true, ch, {}};
    }
    return {};
}

QString refusalOf(const MaskRule& rule, const QString& text) {
    if (!isStorableText(text))
        return QStringLiteral("Текст содержит знаки, которые нельзя сохранить в декларации");
    switch (rule.editType) {
    case edtCurrency:
        if (IsBlankText(text))
            return {};
        if (!isAmountText(text))
            return QStringLiteral("«%1» не сумма: вводятся цифры и одна запятая, например 80 000,50").arg(text);
        return amountLimitRefusal(rule, text);
    case edtDigital: {
        if (!withinLength(rule, TrimmedText(text).size()))
            return QStringLiteral("Не больше %1 цифр").arg(rule.wholeLength);
        for (QChar ch : text)
            if (!isDigit(ch))
                return QStringLiteral("В это поле вводятся только цифры");
        if (!withinRange(rule, text))
            return rangeRefusal(rule);
        return {};
    }
    case edtChar:
        if (!withinLength(rule, text.size()))
            return lengthRefusal(rule);
        for (QChar ch : text)
            if (isDigit(ch))
                return QStringLiteral("Цифры в этом поле не вводятся");
        return {};
    case edtNone:
        if (!withinLength(rule, text.size()))
            return lengthRefusal(rule);
        return {};
    case edtPhone:
        if (!withinLength(rule, text.size()))
            return lengthRefusal(rule);
        for (QChar ch : text)
            if (!isPhoneChar(ch))
                return QStringLiteral("В номер телефона вводятся цифры, пробел, «+», «-» и скобки");
        return {};
    }
    return QStringLiteral("Недопустимый текст");
}

std::optional<QString> acceptText(const MaskRule& rule, const QString& text) {
    if (!refusalOf(rule, text).isEmpty())
        return std::nullopt;
    if (rule.editType == edtCurrency && IsBlankText(text))
        return QString();
    return text;
}

FieldState typeKey(const MaskRule& rule, FieldState state, QChar ch, QString* refusal) {
    state.caret = qBound(0, state.caret, static_cast<int>(state.text.size()));
    const KeyResult key = applyKey(rule, state.text, state.caret, ch);
    if (refusal)
        *refusal = key.refusal;
    if (!key.accepted)
        return state;
    FieldState next = state;
    if (key.ch == kBackspace) {
        if (next.caret == 0)
            return state;
        next.text.remove(next.caret - 1, 1);
        --next.caret;
    } else {
        next.text.insert(next.caret, key.ch);
        ++next.caret;
    }
    const std::optional<QString> kept = acceptText(rule, next.text);
    if (!kept) {
        if (refusal)
            *refusal = refusalOf(rule, next.text);
        return state;
    }
    if (*kept != next.text) {
        next.text = *kept;
        next.caret = static_cast<int>(kept->size());
    }
    return next;
}

FieldState typeKeys(const MaskRule& rule, FieldState state, QStringView keys) {
    for (QChar ch : keys)
        state = typeKey(rule, state, ch);
    return state;
}

} // namespace velmar
