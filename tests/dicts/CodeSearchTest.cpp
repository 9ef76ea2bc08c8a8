#include "dicts/CodeList.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

TEST(CodeSearch, CodePrefixOrPartOfTheNameInAnyCase) {
    const CodeName office{"7701", "Инспекция ФНС России № 1 по г. Москве"};
    const CodeName yo{"0105", "Межрайонная ИФНС по Ёлкинскому району (Test)"};
    const struct {
        const CodeName* row;
        const char* search;
        bool matches;
    } cases[] = {
        {&office, "", true},
        {&office, "   ", true},
        {&office, "77", true},
        {&office, " 7701 ", true},
        {&office, "701", false}, // a code is looked up from its start
        {&office, "москве", true},
        {&office, "МОСКВЕ", true},
        {&office, "мОсКвЕ", true},
        {&office, "инспекция фнс", true},
        {&office, "фнс россии № 1", true},
        {&office, "№ 2", false},
        {&office, "Санкт", false},
        {&yo, "ёлкинскому", true},
        {&yo, "ЁЛКИНСКОМУ", true},
        {&yo, "ифнс", true},
        {&yo, "test", true},
        {&yo, "ПРЯ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeNameMatches(*c.row, c.search), c.matches) << c.row->code << " '" << c.search << "'";
}

} // namespace
} // namespace velmar
