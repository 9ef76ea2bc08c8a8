#pragma once
// The list of the subjects of the Russian Federation, from which the address
// pages pick the region of an address.
#include "pages/DictListDialog.h"
#include "pages/PageServices.h"

#include <optional>

namespace velmar {

class TfmRegionName : public TDictListDialog {
    Q_OBJECT
public:
    explicit TfmRegionName(QWidget* parent);

    // Selects the stored region (none stored: "01"); nothing is selected for
    // a code the list lacks, so the user is never handed a region silently.
    void Preselect(int regionCode);
};

// Shows the region list with `regionCode` preselected; the chosen code and
// name, or nullopt when the user cancelled.
std::optional<TCodeChoice> ChooseRegion(QWidget* parent, int regionCode);

// The region code a choice stores (the list's codes are two digits).
uint16_t regionCodeOf(const TCodeChoice& choice);

} // namespace velmar
