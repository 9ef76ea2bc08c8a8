#pragma once
// "Источник выплаты" of the investment partnership page: the partnership's
// name, ИНН, КПП and ОКТМО.
#include "pages/SourceIdentityDialog.h"

namespace velmar {

class TfmInputSourseInvestTov : public TSourceIdentityDialog {
    Q_OBJECT
public:
    TfmInputSourseInvestTov(QWidget* parent, TCheckAsk ask);

    // The partnership's identity; `StandardBySource` plays no part here.
    void SetValues(const TSourceIdentity& values) { SetIdentity(values); }
    TSourceIdentity Values() const { return Identity(); }
};

} // namespace velmar
