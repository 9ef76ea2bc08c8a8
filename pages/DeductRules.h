#pragma once
// The rules of the deduction pages that need no screen: the codes their
// choices store, what each page shows for the data it holds, and the live
// result of the return as the page now stands.
#include "model/DeclClasses.h"

#include <QString>

#include <vector>

namespace velmar {

// One entry of a drop-down list and the code it stores.
struct TCodeCaption {
    int32_t code;
    QString caption;
};

// `mTConstructionDeductObj::ObjectKind`, 0 = not chosen. Kind 8 (a share in a
// house with its land) is written as code 4 of the file, with the land's date.
const std::vector<TCodeCaption>& ObjectKindChoices();
// `OwnershipKind`: 1 sole, 2 shared, 3 joint with an application distributing
// the deduction, 4 a minor child's, 5 joint without one (written as 3), 6
// shared with an application (written as 2).
const std::vector<TCodeCaption>& OwnershipKindChoices();
// `TaxpayerSign` 1..5, written as 01, 02, 03, 13, 23.
const std::vector<TCodeCaption>& TaxpayerSignChoices();
// `mTPens::ContractKind` 1..4: 1..3 the kinds of the file, 4 additional
// contributions to the funded pension.
const std::vector<TCodeCaption>& PensContractKindChoices();
// The caption of a stored code; an unknown code shows as "код N".
QString CaptionOfCode(const std::vector<TCodeCaption>& choices, int32_t code);

// `PrivilegeStartDate` keeps the year the deduction was first used as
// 1 January of that year.
TDateTime PrivilegeStartOfYear(int year);
int YearOfDate(TDateTime date);

// Losses of earlier years: `LossCB`/`LossFISS` index 0 is 2014, 1..9 are 2005
// to 2013. The page lists the years from 2014 down to 2005.
inline constexpr int kLossYears[] = {2014, 2013, 2012, 2011, 2010, 2009, 2008, 2007, 2006, 2005};
int LossIndexOfYear(int year);

// What the object dialog shows for the object as it stands.
struct TObjectDialogView {
    bool actDate = false;         // the transfer act's date (`PurchaseDate`), with the act
    bool registrationDate = true; // the housing's registration (`OwnershipRegDate`), without it
    bool landDate = false;        // the land's registration, a house with its land
    bool applicationDate = false; // the distribution application
    bool share = false;           // a right before 2014: the share splits the limit
    bool operator==(const TObjectDialogView&) const = default;
};
TObjectDialogView ObjectDialogView(const mTConstructionDeductObj& object);

// Own deduction of a month (`CodeByMonth`): 0 none, 1 for 500, 2 for 3 000
// (the computation also reads 104 and 105). Parent status of a month
// (`StatusByMonth`): 0 none, 1 both parents, 2 a single parent (also read as
// 101 and 102). The page offers the choices 0, 1, 2; a month keeps the value
// it was loaded with while its choice is unchanged.
int MonthCodeChoice(int32_t stored);
int MonthStatusChoice(int32_t stored);
int32_t SavedMonthCode(int choice, int32_t loaded);
int32_t SavedMonthStatus(int choice, int32_t loaded);

// `PersonalCode` 103/104/105, or 110 when it changed during the year (the
// month table then holds it); `ParentStatus` 101/102, or 103 by month.
inline constexpr int32_t kPersonalCodeByMonth = 110;
inline constexpr int32_t kParentStatusByMonth = 103;

// What the standard-deductions part shows.
struct TStandardView {
    bool enabled = true;          // deductions granted
    bool codeByMonth = false;
    bool statusByMonth = false;
    bool childrenByMonth = false;
    bool disabledByMonth = false;
    bool thirdByMonth = false;
    bool monthlyIncome = false;   // the entrepreneurs' month table
    bool operator==(const TStandardView&) const = default;
};
TStandardView StandardView(const mTStandartDeduct& standard);

// The return as the page now stands, computed.
struct TDeductLiveResult {
    bool computed = false;   // false: the computation refused the return
    Currency toPay;          // all rates together
    Currency toRefund;
    Currency purchaseNow, interestNow;   // the property deduction this year
    Currency purchaseRest, interestRest; // and what goes to the next year
    Currency standardTotal, socialTotal;
};
// Computes `withPage` (the return with the page's controls saved into it) on a
// copy of its own, as the check and the export do; a refused computation gives
// `computed` false.
TDeductLiveResult ComputeDeductLiveResult(const mTDeclaration& withPage);
// "к возврату 390 000,00 руб." and the like.
QString TaxResultText(const TDeductLiveResult& result);
QString PropertyResultText(const TDeductLiveResult& result);
QString StandardSocialResultText(const TDeductLiveResult& result);
// An amount with thousands grouped and two decimals: "2 500 000,00".
QString ShownAmount(Currency amount);

} // namespace velmar
