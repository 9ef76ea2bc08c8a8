#include "pages/InputDocType.h"

#include "pages/PersonDataRules.h"

namespace velmar {

TfmDocType::TfmDocType(QWidget* parent)
    : TDictListDialog(parent, QStringLiteral("Справочник видов документов"), QStringLiteral("lvDocTypes"),
                      QStringLiteral("Код"), QStringLiteral("Наименование документа")) {
    setObjectName(QStringLiteral("TfmDocType"));
    SetRows(docTypeRows());
}

void TfmDocType::Preselect(uint16_t docTypeCode) { SelectRow(preselectDocType(docTypeCode)); }

std::optional<TCodeChoice> ChooseDocType(QWidget* parent, uint16_t docTypeCode) {
    TfmDocType dialog(parent ? parent->window() : nullptr);
    dialog.Preselect(docTypeCode);
    if (dialog.exec() != QDialog::Accepted || !dialog.ChosenRow())
        return std::nullopt;
    return TCodeChoice{dialog.Code(), dialog.Name()};
}

} // namespace velmar
