#pragma once
// The list of identity-document kinds of the name page.
#include "pages/DictListDialog.h"
#include "pages/PageServices.h"

#include <cstdint>
#include <optional>

namespace velmar {

class TfmDocType : public TDictListDialog {
    Q_OBJECT
public:
    explicit TfmDocType(QWidget* parent);
    void Preselect(uint16_t docTypeCode);
};

// Shows the list with `docTypeCode` preselected; the chosen code and name, or
// nullopt when the user cancelled.
std::optional<TCodeChoice> ChooseDocType(QWidget* parent, uint16_t docTypeCode);

} // namespace velmar
