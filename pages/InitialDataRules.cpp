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

bool HasRussianIncomeData(const mTDeclaration& d) { return HasIncomeKindData(d, kIncomeRF); }

bool HasIncomeKindData(const mTDeclaration& d, uint8_t kind) {
    switch (kind) {
    case kIncomeRF:
        return d.Sources13.Count() + d.Sources13NR.Count() + d.Sources35.Count() + d.DividendSources.Count() +
                       d.Sources9.Count() >
                   0 ||
               !d.ForeignerFixedAdvance.isZero() || d.MonthsWorked != 0;
    case kIncomeCurrency: return d.CurrencyIncomes.Count() > 0;
    case kIncomeBusiness: return d.Businesses.Count() > 0;
    case kIncomeInvestTov: return d.InvestPartnerships.Count() > 0;
    default: return false;
    }
}

QString DiscardQuestion(uint8_t kind) {
    QString what;
    switch (kind) {
    case kIncomeRF: what = QStringLiteral("о доходах, полученных в РФ"); break;
    case kIncomeCurrency: what = QStringLiteral("о доходах в иностранной валюте"); break;
    case kIncomeBusiness: what = QStringLiteral("о доходах от предпринимательской деятельности"); break;
    case kIncomeInvestTov: what = QStringLiteral("о доходах от участия в инвестиционных товариществах"); break;
    default: break;
    }
    return QStringLiteral("Все введенные сведения %1 будут удалены. Продолжить?").arg(what);
}

bool IsDecimalSeparatorKey(QChar ch) { return ch == QLatin1Char(',') || ch == QLatin1Char('.'); }

QString WholeRoublesMessage() {
    return QStringLiteral("Предполагаемый доход указывается в полных рублях, без копеек.");
}

TInitialViewState InitialViewState(uint8_t returnKind, uint8_t incomeKinds, uint8_t confirmationKind) {
    TInitialViewState v;
    const bool estimated = returnKind == kReturn4NDFL;
    const bool nonResident = returnKind == kReturnNonResident;
    // The estimated-income return has no income boxes; the non-resident's
    // return has no foreign-currency or business income.
    v.inquiryEnabled = !estimated;
    v.investTovEnabled = !estimated;
    v.currencyEnabled = !estimated && !nonResident;
    v.businessEnabled = !estimated && !nonResident;
    v.commentEnabled = !estimated;
    v.otherCategoriesEnabled = !estimated;
    v.estimatedIncomeShown = estimated;
    v.estimatedIncomeEnabled = estimated || (incomeKinds & kIncomeBusiness) != 0;
    v.organisationSignerShown = estimated;
    v.representativeEnabled = IsRepresentative(confirmationKind);
    v.organisationEnabled = IsOrganisationRepresentative(confirmationKind);
    v.buttons.russianIncome = (incomeKinds & kIncomeRF) != 0;
    v.buttons.foreignIncome = (incomeKinds & kIncomeCurrency) != 0;
    v.buttons.businessIncome = (incomeKinds & kIncomeBusiness) != 0;
    v.buttons.investTov = (incomeKinds & kIncomeInvestTov) != 0;
    // Deductions belong to the resident's annual return with some income. (A
    // return kind no button has shows, and is saved, as the resident's.)
    v.buttons.deduction = !estimated && !nonResident && incomeKinds != 0;
    return v;
}

} // namespace velmar
