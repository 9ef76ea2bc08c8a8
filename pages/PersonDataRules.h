#pragma once
// What the taxpayer pages show and how they treat a document kind, as plain
// functions.
#include "dicts/CodeList.h"
#include "pages/DocMaskRules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmar {

// The kinds of identity document offered, in the list's order.
const std::vector<CodeName>& docTypeRows();

// The row to preselect for a stored kind: its code written with two digits;
// the passport ("21") when none is stored. A kind the list lacks selects nothing.
std::optional<std::size_t> preselectDocType(uint16_t docTypeCode);

// The series mask of a document kind. One mapping serves a kind picked in the
// list and a kind read from a return, codes of older classifiers included, so
// a series typed under one mask is never judged by another.
TDocumentMaskEnum seriesMask(uint16_t docTypeCode);

// What the name page shows and enables.
struct TPersonNaimView {
    bool birth;          // birth date and place
    bool oktmoAndPhone;  // the estimated-income return asks them here
    bool document;       // the identity-document group
    bool citizenship;    // the citizenship group
    bool documentFields; // series, issue date, "Кем выдан": once a kind is chosen
    bool countryButton;  // the country list exists
    bool operator==(const TPersonNaimView&) const = default;
};
TPersonNaimView personNaimView(uint8_t returnKind, bool documentChosen, bool countryList);

// The address page's telephone group (the estimated-income return has the
// telephone on the name page).
bool addressPhoneShown(uint8_t returnKind);

} // namespace velmar
