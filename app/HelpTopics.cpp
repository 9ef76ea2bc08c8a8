#include "app/HelpTopics.h"

namespace velmar {

QString PageHelpTopic(TPageId page) {
    switch (page) {
    case TPageId::InitialData: return QStringLiteral("conditions.html");
    case TPageId::PersonData: return QStringLiteral("taxpayer.html");
    case TPageId::RussianIncome: return QStringLiteral("income-russia.html");
    case TPageId::ForeignIncome: return QStringLiteral("income-foreign.html");
    case TPageId::BusinessIncome: return QStringLiteral("business.html");
    case TPageId::Deduction: return QStringLiteral("deductions.html");
    case TPageId::InvestTov: return QStringLiteral("partnerships.html");
    }
    return QStringLiteral("index.html");
}

} // namespace velmar
