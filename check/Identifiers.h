#pragma once
// Checks of taxpayer and payer identifiers and of the return's codes, shared
// by the pages and the whole-return check: one home for each rule.
#include "platform/CodePage.h"

#include <string>

namespace velmar {

// INN modes: 0 either length, 1 organisation (10 digits), 2 person (12 digits).
enum InnMode { kInnAny = 0, kInnOrganisation = 1, kInnPerson = 2 };

// What CheckINN finds.
enum InnResult : int {
    kInnValid = 0,
    kInnEmpty = 1,
    kInnNotTenOrTwelve = 2, // mode 0
    kInnNotTen = 3,         // mode 1
    kInnNotTwelve = 4,      // mode 2
    kInnWrong = 5,          // all zeros, not digits or wrong check digits
};

// What CheckKPP finds.
enum KppResult : int { kKppValid = 0, kKppEmpty = 1, kKppNotNine = 2, kKppZeros = 3 };

InnResult CheckINN(const std::string& text, int mode);
KppResult CheckKPP(const std::string& text);


// The tax-office code goes into the file name and the file: four digits exactly.
bool IsInspectionCode(const std::string& text);
inline constexpr const char* kNoInspectionMessage = "Не введен номер инспекции";
inline constexpr const char* kBadInspectionMessage = "Код налоговой инспекции должен состоять из 4 цифр";

// An OKTMO code has 8 or 11 characters once trimmed.
bool IsOktmoLength(const std::string& text);

} // namespace velmar
