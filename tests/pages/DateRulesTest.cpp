#include "pages/DateRules.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

const DateRange kAny{};
const DateRange kYear2015{QDate(2015, 1, 1), QDate(2015, 12, 31)};

struct DateKeysCase {
    const char* name;
    DateRange range;
    const char16_t* start;
    int caret; // -1: at the end
    const char16_t* keys;
    const char16_t* expected;
    int expectedCaret; // -1: at the end
};

class DateFieldKeys : public testing::TestWithParam<DateKeysCase> {};

TEST_P(DateFieldKeys, KeystrokesGiveText) {
    const DateKeysCase& c = GetParam();
    const QString start = QString::fromUtf16(c.start);
    const FieldState end =
        typeDateKeys(c.range, {start, c.caret < 0 ? static_cast<int>(start.size()) : c.caret}, QString::fromUtf16(c.keys));
    const QString expected = QString::fromUtf16(c.expected);
    EXPECT_EQ(end.text, expected);
    EXPECT_EQ(end.caret, c.expectedCaret < 0 ? expected.size() : c.expectedCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateFieldKeys,
    testing::Values(
        // A whole date typed into an empty (or wholly selected) field.
        DateKeysCase{"digits_only", kAny, u"", -1, u"20052015", u"20.05.2015", -1},
        DateKeysCase{"with_dots", kAny, u"", -1, u"20.05.2015", u"20.05.2015", -1},
        DateKeysCase{"other_separators", kAny, u"", -1, u"20/05-2015", u"20.05.2015", -1},
        DateKeysCase{"day_typed_first", kAny, u"", -1, u"31", u"31.", -1},
        DateKeysCase{"short_day_and_month", kAny, u"", -1, u"5.3.2015", u"05.03.2015", -1},
        DateKeysCase{"day_above_three_is_one_digit", kAny, u"", -1, u"5032015", u"05.03.2015", -1},
        DateKeysCase{"month_above_one_is_one_digit", kAny, u"", -1, u"1252015", u"12.05.2015", -1},
        DateKeysCase{"letters_refused", kAny, u"", -1, u"2o.o5.2015", u"02.05.2015", -1},
        DateKeysCase{"nothing_after_the_year", kAny, u"", -1, u"20.05.20151", u"20.05.2015", -1},
        // Impossible or out-of-range dates are refused at the completing key.
        DateKeysCase{"day_32_refused", kAny, u"", -1, u"32", u"3", -1},
        DateKeysCase{"month_13_refused", kAny, u"", -1, u"0113", u"01.1", -1},
        DateKeysCase{"thirty_first_of_february_refused", kAny, u"", -1, u"31022015", u"31.02.201", -1},
        DateKeysCase{"leap_day", kAny, u"", -1, u"29022016", u"29.02.2016", -1},
        DateKeysCase{"before_range_refused", kYear2015, u"", -1, u"31122014", u"31.12.201", -1},
        DateKeysCase{"within_range", kYear2015, u"", -1, u"31122015", u"31.12.2015", -1},
        // The caret where a click put it in a whole date.
        DateKeysCase{"overtype_year_digit", kAny, u"01.05.2014", 9, u"5", u"01.05.2015", -1},
        DateKeysCase{"day_section_starts_afresh", kAny, u"01.05.2015", 0, u"31", u"31.05.2015", 3},
        DateKeysCase{"month_section_starts_afresh", kAny, u"01.05.2015", 3, u"11", u"01.11.2015", 6},
        DateKeysCase{"whole_date_over_a_whole_date", kAny, u"01.01.1990", 0, u"20052015", u"20.05.2015", -1},
        DateKeysCase{"year_starts_afresh", kAny, u"01.05.2014", 6, u"2015", u"01.05.2015", -1},
        // Backspace takes digits, steps over inner dots.
        DateKeysCase{"backspace_from_end", kAny, u"20.05.2015", -1, u"\x08\x08\x08\x08\x08", u"20.05", -1},
        DateKeysCase{"backspace_over_inner_dot", kAny, u"20.05.2015", 3, u"\x08", u"20.05.2015", 2},
        DateKeysCase{"backspace_in_empty", kAny, u"", -1, u"\x08", u"", -1}),
    [](const testing::TestParamInfo<DateKeysCase>& info) { return std::string(info.param.name); });

struct DateRefusalCase {
    const char* name;
    DateRange range;
    const char16_t* text; // caret at the end
    char16_t key;
    const char16_t* refusal;
};

class DateFieldRefusal : public testing::TestWithParam<DateRefusalCase> {};

TEST_P(DateFieldRefusal, ReasonAtTheField) {
    const DateRefusalCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const DateKeyResult result = typeDateKey(c.range, {text, static_cast<int>(text.size())}, QChar(c.key));
    EXPECT_EQ(result.refusal, QString::fromUtf16(c.refusal));
    EXPECT_EQ(result.state.text, text) << "a refused key leaves the field as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateFieldRefusal,
    testing::Values(DateRefusalCase{"letter", kAny, u"2", u'x', u"В дату вводятся цифры: ДД.ММ.ГГГГ"},
                    DateRefusalCase{"no_such_day", kAny, u"3", u'5', u"Нет такого дня: 35"},
                    DateRefusalCase{"no_such_month", kAny, u"01.1", u'3', u"Нет такого месяца: 13"},
                    DateRefusalCase{"no_such_date", kAny, u"30.02.201", u'5', u"Нет такой даты: 30.02.2015"},
                    DateRefusalCase{"too_early", kYear2015, u"31.12.201", u'4', u"Дата должна быть не раньше 01.01.2015"},
                    DateRefusalCase{"too_late", kYear2015, u"01.01.201", u'6', u"Дата должна быть не позже 31.12.2015"},
                    DateRefusalCase{"complete", kAny, u"01.01.2015", u'1', u"Дата введена полностью"}),
    [](const testing::TestParamInfo<DateRefusalCase>& info) { return std::string(info.param.name); });

TEST(DateFieldText, WholeTextsAndTheirDates) {
    const struct {
        const char16_t* text;
        QDate date;
        bool refused;
    } table[] = {
        {u"", QDate(), false},
        {u"20.05", QDate(), false},
        {u"20.05.2015", QDate(2015, 5, 20), false},
        {u"31.02.2015", QDate(), true},
        {u"20.05.15", QDate(), false},
        {u"20.05.20155", QDate(), true},
        {u"2015-05-20", QDate(), true},
        {u"abc", QDate(), true},
    };
    for (const auto& row : table) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(dateOfText(text), row.date) << text.toStdString();
        EXPECT_EQ(!dateTextRefusal(kAny, text).isEmpty(), row.refused) << text.toStdString();
    }
    EXPECT_EQ(textOfDate(QDate(2015, 3, 7)), QStringLiteral("07.03.2015"));
    EXPECT_EQ(textOfDate(QDate()), QString());
}

} // namespace
} // namespace velmar
