#pragma once
// "Пояснение к расчету": how each foreign payment's tax was computed, one row
// per line of the foreign-income sheet, with the totals of that sheet and of
// section 2 for the tax office to check against the return.
#include "compute/SvodSum.h"
#include "form/ExplanationLayout.h"

#include <vector>

namespace velmar {

inline constexpr const char* kForeignIncomeNoteTitle = "Пояснение к расчету";

// The sums the table's last row shows, added up from its rows.
struct ForeignIncomeNoteTotals {
    Currency incomeInRoubles;
    Currency foreignTaxInRoubles;
    Currency russianTax;
    Currency taxCredited;
    Currency taxToPay; // Russian tax less the credit
    bool operator==(const ForeignIncomeNoteTotals&) const = default;
};

struct ForeignIncomeNote {
    form::ExplanationTable table;
    ForeignIncomeNoteTotals totals;
};

// The note of a computed return: the lines of the foreign-income sheets of
// every rate, in their order.
ForeignIncomeNote MakeForeignIncomeNote(const mTDeclaration& declaration, const kTSvodSum& svod);

// An amount as the note prints it: "2 179,93" (whole roubles: "283").
std::string NoteMoneyText(Currency amount, bool kopecks = true);

} // namespace velmar
