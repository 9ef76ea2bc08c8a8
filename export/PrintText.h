#pragma once
// What the printed form is given besides the XML text.
#include "model/DeclClasses.h"

#include <string>

namespace velmar {

// The recipient tax office as the form names it: the office's name kept in
// the return, or its code when the return holds no name.
std::string RecipientOfficeName(const mTDeclaration& declaration);

} // namespace velmar
