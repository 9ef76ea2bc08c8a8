#include "pages/InputRegionName.h"

#include "dicts/RegionList.h"
#include "pages/DictTexts.h"

namespace velmar {

TfmRegionName::TfmRegionName(QWidget* parent)
    : TDictListDialog(parent, dictText(kRegionDialogCaption), QStringLiteral("lvRegions"), dictText(kRegionCodeColumn),
                      dictText(kRegionNameColumn)) {
    setObjectName(QStringLiteral("TfmRegionName"));
    SetRows(regionRows());
}

void TfmRegionName::Preselect(int regionCode) { SelectRow(preselectRegion(regionCode)); }

std::optional<TCodeChoice> ChooseRegion(QWidget* parent, int regionCode) {
    TfmRegionName dialog(parent ? parent->window() : nullptr);
    dialog.Preselect(regionCode);
    if (dialog.exec() != QDialog::Accepted || !dialog.ChosenRow())
        return std::nullopt;
    return TCodeChoice{dialog.Code(), dialog.Name()};
}

uint16_t regionCodeOf(const TCodeChoice& choice) { return static_cast<uint16_t>(choice.code.toUInt()); }

} // namespace velmar
