#pragma once
// What the taxpayer pages demand, once: the whole-return check and the pages'
// own checks both list the problems from here, in the order the user meets them.
#include "model/DeclClasses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmar {

inline constexpr const char* kPersonSection = "Сведения о декларанте";

// Codes of the name page's controls.
enum PersonNameCode : uint16_t {
    kPersonSurname = 1,
    kPersonFirstName = 2,
    kPersonPatronymic = 3,
    kPersonInn = 4,
    kPersonDocType = 5,
    kPersonDocSeries = 6,
    kPersonDocIssueDate = 7,
    kPersonDocIssuedBy = 8,
    kPersonBirthPlace = 9,
    kPersonNameOktmo = 10,
    kPersonBirthDate = 11,
};

// Codes of the address page's controls.
enum PersonAddressCode : uint16_t {
    kAddressRegion = 2,
    kAddressOktmo = 4,
    kAddressLocality = 5,
    kAddressPostIndex = 6,
};

struct PersonProblem {
    uint16_t code;
    std::string message;
    bool operator==(const PersonProblem&) const = default;
};

// Document kinds whose holder is at least 14 when it is issued.
bool IsAdultDocument(uint16_t docTypeCode);

// The name page's problems. Birth place and document are asked for only on an
// annual return: the estimated-income return has neither on screen nor in its file.
std::vector<PersonProblem> PersonNameProblems(const mTDeclaration& d);

// The address page's problems (annual return only; none for 4-НДФЛ).
std::vector<PersonProblem> PersonAddressProblems(const mTDeclaration& d);

// The residence OKTMO of an annual return, when given, has 8 or 11 characters.
// The whole-return check asks it last; the address page with the others.
std::optional<PersonProblem> PersonOktmoLengthProblem(const mTDeclaration& d);

} // namespace velmar
