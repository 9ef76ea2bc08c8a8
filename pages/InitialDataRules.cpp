#include "pages/InitialDataRules.h"

#include "check/Identifiers.h"
#include "check/ReturnCodes.h"
#include "model/DeclClasses.h"

namespace velmar {

// The rules are the whole-return check's; the page shows them in its own window.
std::vector<TPageProblem> InitialDataProblems(const mTDeclaration& d) {
    std::vector<TPageProblem> problems;
    if (d.InspectionCode.empty())
        problems.push_back({QString::fromUtf8(kNoInspectionMessage), kInitialInspection});
    else if (!IsInspectionCode(d.InspectionCode))
        // Only possible where the code is typed in by hand (no tax-office directory).
        problems.push_back({QString::fromUtf8(kBadInspectionMessage), kInitialInspection});
    const bool representative = IsRepresentative(d.ConfirmationKind);
    if (representative && IsBlankText(d.RepresentativeName))
        problems.push_back({QStringLiteral("Не указаны ФИО подписанта-представителя"), kInitialRepresentativeName});
    if (representative && IsBlankText(d.RepresentativeDocument))
        problems.push_back({QStringLiteral("Не указан документ, подтверждающий полномочия представителя"),
                            kInitialRepresentativeDocument});
    if (IsOrganisationRepresentative(d.ConfirmationKind) && IsBlankText(d.RepresentativeOrganisation))
        problems.push_back({QStringLiteral("Не указано наименование Юр.лица-представителя"),
                            kInitialRepresentativeOrganisation});
    return problems;
}

uint8_t IncomeKindsFromBoxes(uint8_t previous, bool inquiry, bool currency, bool business, bool investTov) {
    uint8_t bits = previous & kIncomeFifth;
    if (inquiry)
        bits |= kIncomeRF;
    if (currency)
        bits |= kIncomeCurrency;
    if (business)
        bits |= kIncomeBusiness;
    if (investTov)
        bits |= kIncomeInvestTov;
    return bits;
}

bool HasRussianIncomeData(const mTDeclaration& d) {
    return d.Sources13.Count() + d.Sources13NR.Count() + d.Sources35.Count() + d.DividendSources.Count() +
                   d.Sources9.Count() >
               0 ||
           !d.ForeignerFixedAdvance.isZero() || d.MonthsWorked != 0;
}

} // namespace velmar
