#pragma once
// What the printed form is given besides the XML text.
#include "model/DeclClasses.h"

#include <string>

namespace velmar {

// The recipient tax office's name as the form prints it beside the code
// cells: the name kept in the return, or nothing when the return holds no
// name (the code alone would stand there twice).
std::string RecipientOfficeName(const mTDeclaration& declaration);

} // namespace velmar
