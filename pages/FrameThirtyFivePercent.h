#pragma once
// Income at 35% (prizes, deposit interest, loan benefit): one income per source.
#include "pages/OneIncomePage.h"

namespace velmar {

class TfrThirtyFivePercent : public TOneIncomePage<mTThirtyFivePercent> {
    Q_OBJECT
public:
    TfrThirtyFivePercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

protected:
    std::optional<mTThirtyFivePercent> RunDialog(const mTThirtyFivePercent* record) override;
};

} // namespace velmar
