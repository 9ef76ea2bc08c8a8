#pragma once
// "Вычеты": inner page 0 standard, social and pension deductions (the check's
// page 9), inner page 1 property and securities losses (page 10).
#include "pages/ContainerFrame.h"

namespace velmar {

class TfrFrameDeductData : public TContainerFrame {
    Q_OBJECT
public:
    TfrFrameDeductData(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);
};

} // namespace velmar
