#include "pages/CheckPrompt.h"

#include "check/DeclarationCheck.h"

namespace velmar {

// The whole-return check answers with the same window the pages use: its
// answers must keep the window's values.
static_assert(int(kCheckAnswerFix) == int(kCheckFix), "\"Исправить\" means the same to the check and the window");
static_assert(int(kCheckAnswerCancel) == int(kCheckSkip), "\"Отмена\" is the window's second button");
static_assert(int(kCheckAnswerSkipAll) == int(kCheckSkipAll), "\"Пропустить все\" means the same to both");

int effectiveAnswer(int answer, bool skipEnabled) {
    if (answer == kCheckFix || answer == kCheckSkip || answer == kCheckSkipAll)
        return answer;
    return skipEnabled ? kCheckSkip : kCheckFix;
}

} // namespace velmar
