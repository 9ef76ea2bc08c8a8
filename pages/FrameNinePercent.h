#pragma once
// Income at 9% (interest on mortgage-backed bonds): one income per source.
#include "pages/OneIncomePage.h"

namespace velmar {

class TfrNinePercent : public TOneIncomePage<mTThirtyPercent> {
    Q_OBJECT
public:
    TfrNinePercent(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

protected:
    std::optional<mTThirtyPercent> RunDialog(const mTThirtyPercent* record) override;
};

} // namespace velmar
