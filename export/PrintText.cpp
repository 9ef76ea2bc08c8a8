#include "export/PrintText.h"

namespace velmar {

std::string RecipientOfficeName(const mTDeclaration& declaration) {
    const bool hasName = declaration.InspectionName.find_first_not_of(' ') != std::string::npos;
    return hasName ? declaration.InspectionName : std::string();
}

} // namespace velmar
