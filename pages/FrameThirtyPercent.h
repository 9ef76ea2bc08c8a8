#pragma once
// Dividends: 13% for a resident, 15% for a non-resident; one income per paying company.
#include "pages/OneIncomePage.h"

namespace velmar {

class TfrThirtyPercent : public TOneIncomePage<mTThirtyPercent> {
    Q_OBJECT
public:
    TfrThirtyPercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

protected:
    std::optional<mTThirtyPercent> RunDialog(const mTThirtyPercent* record) override;
};

} // namespace velmar
