#pragma once
// "Сведения о декларанте": the name page and the address page.
#include "pages/ContainerFrame.h"

namespace velmar {

class TfrPersonData : public TContainerFrame {
    Q_OBJECT
public:
    TfrPersonData(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);
};

} // namespace velmar
