#include "pages/TextRules.h"

#include "PrintQString.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

// A page and the whole-return check must agree on what is blank: a name the
// page lets through is never "not entered" for the check, and the other way round.
TEST(TrimmedText, AgreesWithTheChecksTrim) {
    const struct {
        const char* text;
        const char* trimmed;
    } table[] = {
        {"", ""},
        {"   ", ""},
        {"\t\r\n", ""},
        {"  ООО \"Ромашка\"  ", "ООО \"Ромашка\""},
        {"\u00A0", "\u00A0"},               // a no-break space is a character of the name
        {" \u00A0Иванов ", "\u00A0Иванов"},
    };
    for (const auto& row : table) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(TrimmedText(text), QString::fromUtf8(row.trimmed)) << row.text;
        EXPECT_EQ(IsBlankText(text), IsBlankText(std::string_view(row.text))) << row.text;
    }
}

} // namespace
} // namespace velmar
