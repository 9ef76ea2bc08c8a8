#include "pages/InputSourseInvestTov.h"

#include "pages/InvestTovRules.h"

namespace velmar {

TfmInputSourseInvestTov::TfmInputSourseInvestTov(QWidget* parent, TCheckAsk ask)
    : TSourceIdentityDialog(parent, std::move(ask), QString::fromUtf8(kInvestSourceSection),
                            QStringLiteral("Наименование инвестиционного товарищества")) {
    setObjectName(QStringLiteral("TfmInputSourseInvestTov"));
}

} // namespace velmar
