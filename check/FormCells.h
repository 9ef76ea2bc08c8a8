#pragma once
// Whether the return can be printed on the paper blank: every value must fit
// the cells the blank gives its field, and the form must have at most 999
// pages. The electronic file carries longer values, so what is found here is
// a question the user may skip, not a stop.
#include "check/DeclarationCheck.h"
#include "compute/ComputeOnCopy.h"

#include <vector>

namespace velmar {

// One finding for each value too long for its cells (in the order of the
// form), or one for a form of too many pages. `computed` is the computation
// of a copy of `declaration`; nothing is found when it was refused or when
// the return makes no file (the export reports why).
std::vector<CheckFinding> FormCellFindings(const mTDeclaration& declaration, const ComputedCopy& computed);

} // namespace velmar
