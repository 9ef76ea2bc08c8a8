#include "pages/MaskRules.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

constexpr char16_t kBs = 8;

struct KeysCase {
    const char* name;
    MaskRule rule;
    const char16_t* start;
    const char16_t* keys; // typed at the end of `start`
    const char16_t* expected;
};

class MaskedEditKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(MaskedEditKeys, TypingGivesText) {
    const KeysCase& c = GetParam();
    FieldState start{QString::fromUtf16(c.start), static_cast<int>(QString::fromUtf16(c.start).size())};
    const FieldState end = typeKeys(c.rule, start, QString::fromUtf16(c.keys));
    EXPECT_EQ(end.text, QString::fromUtf16(c.expected));
    EXPECT_EQ(end.caret, end.text.size()) << "typing at the end leaves the caret at the end";
}

const MaskRule kAmount{edtCurrency, 0, 0};
const MaskRule kAmount12{edtCurrency, 12, 0};
const MaskRule kAmount12_2{edtCurrency, 12, 2};
const MaskRule kDigits4{edtDigital, 4, 0};
const MaskRule kChars3{edtChar, 3, 0};
const MaskRule kFree3{edtNone, 3, 0};
const MaskRule kMonth{edtDigital, 2, 0, 1, 12};
const MaskRule kPhone{edtPhone, 20, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, MaskedEditKeys,
    testing::Values(
        KeysCase{"point_in_empty_amount_is_comma", kAmount, u"", u".", u","},
        KeysCase{"point_after_comma_refused", kAmount, u"1,5", u".", u"1,5"},
        KeysCase{"second_comma_refused", kAmount, u"1,", u",", u"1,"},
        KeysCase{"amount_digits_and_point", kAmount, u"", u"12.50", u"12,50"},
        KeysCase{"amount_letters_refused", kAmount, u"", u"1a2b-3", u"123"},
        KeysCase{"letters_never_turn_thousands_into_units", kAmount12_2, u"", u"80abc,000", u"80,00"},
        KeysCase{"blank_separates_thousands", kAmount12_2, u"", u"80 000,50", u"80 000,50"},
        KeysCase{"no_break_space_separates_thousands", kAmount12_2, u"", u"1\u00A0000", u"1\u00A0000"},
        KeysCase{"blanks_do_not_count_as_digits", kAmount12, u"", u"123 456 789 0123", u"123 456 789 012"},
        KeysCase{"leading_blank_refused", kAmount, u"", u" 5", u"5"},
        KeysCase{"blank_in_kopecks_refused", kAmount12_2, u"", u"5,1 2", u"5,12"},
        KeysCase{"month_in_range", kMonth, u"", u"12", u"12"},
        KeysCase{"month_thirteen_refused", kMonth, u"", u"13", u"1"},
        KeysCase{"month_leading_zero_refused", kMonth, u"", u"05", u"5"},
        KeysCase{"month_three_digits_refused", kMonth, u"", u"111", u"11"},
        KeysCase{"phone_as_written", kPhone, u"", u"+7 916 123-45-67", u"+7 916 123-45-67"},
        KeysCase{"phone_brackets", kPhone, u"", u"8 (495) 123-45-67", u"8 (495) 123-45-67"},
        KeysCase{"phone_letters_refused", kPhone, u"", u"+7 916 доб. 5", u"+7 916  5"},
        KeysCase{"phone_length", kPhone, u"", u"+7 (916) 123-45-67 89", u"+7 (916) 123-45-67 8"},
        KeysCase{"thirteenth_whole_digit_refused", kAmount12, u"123456789012", u"3", u"123456789012"},
        KeysCase{"fraction_unlimited_without_limit", kAmount12, u"123456789012", u",34567890", u"123456789012,34567890"},
        KeysCase{"fraction_limit", kAmount12_2, u"", u"7,1234", u"7,12"},
        KeysCase{"backspace_always_accepted", kAmount, u"12,5", u"\x08\x08", u"12"},
        KeysCase{"digital_only_digits", kDigits4, u"", u"1a2.3", u"123"},
        KeysCase{"digital_length", kDigits4, u"", u"123456", u"1234"},
        KeysCase{"char_refuses_digits", kChars3, u"", u"a1b2", u"ab"},
        KeysCase{"char_length", kChars3, u"", u"abcd", u"abc"},
        KeysCase{"free_length", kFree3, u"", u"a1.z", u"a1."},
        KeysCase{"free_refuses_outside_cp1251", kFree3, u"", u"a\u4E00b", u"ab"}),
    [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    MaskRule rule;
    const char16_t* text;
    std::optional<const char16_t*> kept; // nullopt: back to the last accepted text
};

class MaskedEditChange : public testing::TestWithParam<TextCase> {};

TEST_P(MaskedEditChange, ChangeRule) {
    const TextCase& c = GetParam();
    const std::optional<QString> kept = acceptText(c.rule, QString::fromUtf16(c.text));
    const std::optional<QString> expected =
        c.kept ? std::optional<QString>(QString::fromUtf16(*c.kept)) : std::nullopt;
    EXPECT_EQ(kept, expected) << "got " << shown(kept) << ", expected " << shown(expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskedEditChange,
    testing::Values(
        TextCase{"blank_amount_is_empty", kAmount, u"   ", u""},
        TextCase{"amount_pasted_letters", kAmount, u"12a", std::nullopt},
        TextCase{"amount_two_commas", kAmount, u"1,2,3", std::nullopt},
        TextCase{"amount_point_is_not_the_separator", kAmount, u"1.5", std::nullopt},
        TextCase{"amount_lone_comma", kAmount, u",", u","},
        TextCase{"amount_whole_limit", kAmount12, u"1234567890123", std::nullopt},
        TextCase{"amount_fraction_limit", kAmount12_2, u"1,234", std::nullopt},
        TextCase{"amount_ok", kAmount12_2, u"123,45", u"123,45"},
        TextCase{"amount_overflow", kAmount, u"99999999999999999999", std::nullopt},
        TextCase{"digital_pasted_letters", kDigits4, u"12a", std::nullopt},
        TextCase{"digital_too_long", kDigits4, u"12345", std::nullopt},
        TextCase{"digital_blank", kDigits4, u"1 2", std::nullopt},
        TextCase{"char_digit", kChars3, u"a1", std::nullopt},
        TextCase{"free_too_long", kFree3, u"abcd", std::nullopt},
        TextCase{"free_control_character", MaskRule{edtNone, 0, 0}, u"a\tb", std::nullopt},
        TextCase{"free_line_break", MaskRule{edtNone, 0, 0}, u"a\nb", std::nullopt},
        TextCase{"free_not_cp1251", MaskRule{edtNone, 0, 0}, u"Jürgen \u2713", std::nullopt},
        TextCase{"free_cp1251_symbols", MaskRule{edtNone, 0, 0}, u"№ 5 «ООО» €", u"№ 5 «ООО» €"},
        TextCase{"amount_pasted_with_letters", kAmount12_2, u"80abc,000", std::nullopt},
        TextCase{"amount_pasted_three_decimals", kAmount12_2, u"80,000", std::nullopt},
        TextCase{"amount_pasted_thousands", kAmount12_2, u"80 000,50", u"80 000,50"},
        TextCase{"amount_pasted_blank_in_kopecks", kAmount12_2, u"80,5 0", std::nullopt},
        TextCase{"amount_pasted_trailing_blank", kAmount12_2, u"80 000 ", u"80 000 "},
        TextCase{"month_pasted_thirteen", kMonth, u"13", std::nullopt},
        TextCase{"month_pasted_zero", kMonth, u"0", std::nullopt},
        TextCase{"month_pasted", kMonth, u"7", u"7"},
        TextCase{"month_empty", kMonth, u"", u""},
        TextCase{"phone_pasted", kPhone, u"+7 (916) 123-45-67", u"+7 (916) 123-45-67"},
        TextCase{"phone_pasted_words", kPhone, u"тел. 1234567", std::nullopt}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// What the field says when it refuses a key: the user sees why nothing appeared.
struct RefusalCase {
    const char* name;
    MaskRule rule;
    const char16_t* text; // caret at its end
    char16_t key;
    const char16_t* refusal; // empty: the key is taken
};

class MaskedEditRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(MaskedEditRefusal, ReasonOfARefusedKey) {
    const RefusalCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    QString refusal;
    const FieldState end = typeKey(c.rule, {text, static_cast<int>(text.size())}, QChar(c.key), &refusal);
    EXPECT_EQ(refusal, QString::fromUtf16(c.refusal));
    EXPECT_EQ(end.text == text, !refusal.isEmpty()) << "a refused key changes nothing, a taken one changes the text";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskedEditRefusal,
    testing::Values(
        RefusalCase{"letter_in_amount", kAmount12_2, u"80", u'a',
                    u"В сумму вводятся только цифры, одна запятая и пробелы между разрядами"},
        RefusalCase{"third_decimal", kAmount12_2, u"80,00", u'0',
                    u"В сумме не больше 2 знаков после запятой: копейки не округляются"},
        RefusalCase{"thirteenth_digit", kAmount12_2, u"123 456 789 012", u'3', u"В сумме не больше 12 цифр до запятой"},
        RefusalCase{"second_comma", kAmount12_2, u"1,5", u'.', u"Запятая в сумме уже есть"},
        RefusalCase{"blank_in_kopecks", kAmount12_2, u"1,5", u' ', u"Пробел отделяет разряды целой части суммы"},
        RefusalCase{"blank_taken", kAmount12_2, u"80", u' ', u""},
        RefusalCase{"month_thirteen", kMonth, u"1", u'3', u"Введите число от 1 до 12"},
        RefusalCase{"month_zero", kMonth, u"", u'0', u"Введите число от 1 до 12"},
        RefusalCase{"month_taken", kMonth, u"1", u'2', u""},
        RefusalCase{"phone_letter", kPhone, u"+7", u'x', u"В номер телефона вводятся цифры, пробел, «+», «-» и скобки"},
        RefusalCase{"hyphen_in_digits_only", kDigits4, u"12", u'-', u"В это поле вводятся только цифры"},
        RefusalCase{"not_storable", kFree3, u"", u'\u4E00', u"Этот знак нельзя сохранить в декларации"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Typing into the middle of a field: the digit test looks at the text the
// digit would make, and "." still becomes ",".
TEST(MaskedEditKeysInside, CaretInTheMiddle) {
    const FieldState start{QStringLiteral("1234"), 2};
    EXPECT_EQ(typeKey(kAmount12_2, start, QLatin1Char('.')), (FieldState{QStringLiteral("12,34"), 3}));
    EXPECT_EQ(typeKey(kAmount12_2, {QStringLiteral("12345"), 2}, QLatin1Char('.')).text, QStringLiteral("12345"))
        << "three decimals would break the fraction limit";
    EXPECT_EQ(typeKey(MaskRule{edtCurrency, 4, 0}, {QStringLiteral("1234"), 0}, QLatin1Char('9')).text,
              QStringLiteral("1234"));
    EXPECT_EQ(typeKey(kAmount, {QStringLiteral("12"), 0}, kBs).text, QStringLiteral("12"));
}

} // namespace
} // namespace velmar
