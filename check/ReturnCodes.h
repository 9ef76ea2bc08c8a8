#pragma once
// Coded values of a return that the pages, the check and the export share,
// named once so that nobody writes a bare 5 for "another individual".
#include <cstdint>

namespace velmar {

// `TaxpayerCategory`. 4 is not used: a stored 4 shows as "another individual".
enum TaxpayerCategoryCode : uint8_t {
    kCategoryEntrepreneur = 0, // "Индивидуальный предприниматель"
    kCategoryFarmer = 1,       // "Глава фермерского хозяйства"
    kCategoryNotary = 2,       // "Частный нотариус"
    kCategoryLawyer = 3,       // "Адвокат"
    kCategoryOther = 5,        // "Иное физическое лицо"
    kCategoryArbitration = 6,  // "Арбитражный управляющий"
};

// `ConfirmationKind`: who signs and confirms the return.
enum ConfirmationKindCode : uint8_t {
    kSignedInPerson = 0,            // "Лично"
    kSignedByPersonRepresentative = 1, // "Представителем - ФЛ"
    kSignedByOrganisation = 2,      // "Представителем - ЮЛ" (4-НДФЛ only)
};

// A representative signs: name and document are required. Any other stored
// value signs in person (it is what the page shows and saves back).
constexpr bool IsRepresentative(uint8_t confirmationKind) {
    return confirmationKind == kSignedByPersonRepresentative || confirmationKind == kSignedByOrganisation;
}
// The representative is an organisation: its name is required too.
constexpr bool IsOrganisationRepresentative(uint8_t confirmationKind) {
    return confirmationKind == kSignedByOrganisation;
}

} // namespace velmar
