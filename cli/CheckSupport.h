#pragma once
#include "check/DeclarationCheck.h"

#include <optional>

namespace velmar::cli {

// The first problem of the whole-return check, answered "Исправить" as a user
// going to fix it would; nothing when the return passes. `forFileOnly`: the
// electronic file is wanted, so questions about the printed blank alone are
// skipped.
std::optional<CheckFinding> firstCheckProblem(const mTDeclaration& declaration, bool forFileOnly = false);

// "page code: message", one line.
std::string findingLine(const CheckFinding& finding);

} // namespace velmar::cli
