#pragma once
// Deductions: standard (month by month), social with pension contracts,
// property purchase with its objects, and earlier losses on securities.
#include "model/StgClasses.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace velmar {

class mTStandartDeduct {
public:
    void Save(mTDocumentStorage& storage) const;
    void Load(mTDocumentStorage& storage);
    uint32_t SavedSize() const { return CountedSize([&](mTDocumentStorage& s) { Save(s); }); }

    // A constant count sets its flag; one month of the matching array clears it.
    // Child arrays take months 0 to 11.
    void SetChildren(int32_t n) { Children = n; ChildrenConst = 1; }
    void SetDisabled(int32_t n) { Disabled = n; DisabledConst = 1; }
    void SetThird(int32_t n) { Third = n; ThirdConst = 1; }
    void SetChildrenByMonth(size_t month0, int32_t n) { ChildrenByMonth.at(month0) = n; ChildrenConst = 0; }
    void SetDisabledByMonth(size_t month0, int32_t n) { DisabledByMonth.at(month0) = n; DisabledConst = 0; }
    void SetThirdByMonth(size_t month0, int32_t n) { ThirdByMonth.at(month0) = n; ThirdConst = 0; }
    // Income, expense, personal code and parent status take months 1 to 12.
    Currency GetMonthIncome(int month) const { return MonthIncome.at(static_cast<size_t>(month - 1)); }
    Currency GetMonthExpense(int month) const { return MonthExpense.at(static_cast<size_t>(month - 1)); }
    int32_t GetCodeByMonth(int month) const { return CodeByMonth.at(static_cast<size_t>(month - 1)); }
    int32_t GetStatusByMonth(int month) const { return StatusByMonth.at(static_cast<size_t>(month - 1)); }
    void SetMonthIncome(int month, Currency v) { MonthIncome.at(static_cast<size_t>(month - 1)) = v; }
    void SetMonthExpense(int month, Currency v) { MonthExpense.at(static_cast<size_t>(month - 1)) = v; }
    void SetCodeByMonth(int month, int32_t v) { CodeByMonth.at(static_cast<size_t>(month - 1)) = v; }
    void SetStatusByMonth(int month, int32_t v) { StatusByMonth.at(static_cast<size_t>(month - 1)) = v; }

    uint8_t Granted = 1;
    int32_t PersonalCode = 103;
    int32_t ParentStatus = 101;
    uint8_t ChildrenConst = 1;
    int32_t Children = 0;
    std::array<int32_t, 12> ChildrenByMonth{};
    uint8_t DisabledConst = 1;
    int32_t Disabled = 0;
    std::array<int32_t, 12> DisabledByMonth{};
    uint8_t ThirdConst = 1;
    int32_t Third = 0;
    std::array<int32_t, 12> ThirdByMonth{};
    uint8_t HasMonthly = 0;
    std::array<Currency, 12> MonthIncome{};
    std::array<Currency, 12> MonthExpense{};
    std::array<uint8_t, 12> MonthFlags{};
    uint8_t HasCodeByMonth = 0;
    std::array<int32_t, 12> CodeByMonth{};
    uint8_t HasStatusByMonth = 0;
    std::array<int32_t, 12> StatusByMonth{};

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("Granted", s.Granted); v("PersonalCode", s.PersonalCode); v("ParentStatus", s.ParentStatus);
        v("ChildrenConst", s.ChildrenConst); v("Children", s.Children); v("ChildrenByMonth", s.ChildrenByMonth);
        v("DisabledConst", s.DisabledConst); v("Disabled", s.Disabled); v("DisabledByMonth", s.DisabledByMonth);
        v("ThirdConst", s.ThirdConst); v("Third", s.Third); v("ThirdByMonth", s.ThirdByMonth);
        v("HasMonthly", s.HasMonthly); v("MonthIncome", s.MonthIncome); v("MonthExpense", s.MonthExpense);
        v("MonthFlags", s.MonthFlags); v("HasCodeByMonth", s.HasCodeByMonth); v("CodeByMonth", s.CodeByMonth);
        v("HasStatusByMonth", s.HasStatusByMonth); v("StatusByMonth", s.StatusByMonth);
    }
};

// One contract of non-state pension provision, voluntary pension insurance or
// additional contributions.
class mTPens {
public:
    void SaveTo(mTDocumentStorage& storage, size_t index) const;
    void LoadFrom(mTDocumentStorage& storage, size_t index);

    int32_t ContractKind = 0;
    std::string OrgName, OrgINN, OrgKPP, ContractNumber;
    TDateTime ContractDate;
    Currency Contribution;
    Currency ContributionToDeduct;
    Currency AgentDeduction;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("ContractKind", s.ContractKind); v("OrgName", s.OrgName); v("OrgINN", s.OrgINN);
        v("OrgKPP", s.OrgKPP); v("ContractNumber", s.ContractNumber); v("ContractDate", s.ContractDate);
        v("Contribution", s.Contribution); v("ContributionToDeduct", s.ContributionToDeduct);
        v("AgentDeduction", s.AgentDeduction);
    }
};

class mTSocialDeduct {
public:
    mTSocialDeduct() = default;
    mTSocialDeduct(const mTSocialDeduct& other);
    mTSocialDeduct& operator=(const mTSocialDeduct&) = delete;

    void Save(mTDocumentStorage& storage) const;
    void Load(mTDocumentStorage& storage);
    uint32_t SavedSize() const { return CountedSize([&](mTDocumentStorage& s) { Save(s); }); }

    // Amounts paid for the education of each child, in entry order. An index
    // beyond the end raises mEMemoryAllocate.
    size_t ChildEducationAdd(Currency amount);
    Currency ChildEducationGet(size_t index) const;
    void ChildEducationSet(size_t index, Currency amount);
    void ChildEducationDelete(size_t index);
    size_t ChildEducationCount() const { return ChildEducation.size(); }

    size_t AddPension();
    mTPens& PensionItem(size_t index) { return *Pensions.at(index); }
    const mTPens& PensionItem(size_t index) const { return *Pensions.at(index); }
    size_t PensionCount() const { return Pensions.size(); }
    void DeletePension(size_t index);

    uint8_t Granted = 0;
    Currency Charity;
    Currency SelfEducation;
    std::vector<Currency> ChildEducation;
    Currency Medical;
    Currency ExpensiveMedical;
    Currency VoluntaryInsurance;
    Currency AdditionalContributions;
    Currency SocialAmount64;
    std::vector<std::unique_ptr<mTPens>> Pensions;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("Granted", s.Granted); v("Charity", s.Charity); v("SelfEducation", s.SelfEducation);
        v("ChildEducation", s.ChildEducation); v("Medical", s.Medical);
        v("ExpensiveMedical", s.ExpensiveMedical); v("VoluntaryInsurance", s.VoluntaryInsurance);
        v("AdditionalContributions", s.AdditionalContributions); v("SocialAmount64", s.SocialAmount64);
    }
    template <class S, class C>
    static void childrenOf(S& s, C& c) {
        c.list("Pensions", s.Pensions, 0);
    }
};

class mTConstructionDeductObj {
public:
    mTConstructionDeductObj();

    void SaveTo(mTDocumentStorage& storage, size_t index) const;
    void LoadFrom(mTDocumentStorage& storage, size_t index);

    int32_t ObjectKind = 0;
    int32_t OwnershipKind = 0;
    int32_t TaxpayerSign = 0;
    std::string PostIndex, RegionCode, District, City, Locality, Street, House, Building, Flat;
    TDateTime OwnershipRegDate;
    TDateTime LandRegDate;
    TDateTime PurchaseDate;
    TDateTime ApplicationDate;
    TDateTime PrivilegeStartDate;
    int32_t ShareNumerator = 0;
    int32_t ShareDenominator = 0;
    uint8_t InvestFlag = 0;
    uint8_t IsPensioner = 0;
    Currency ObjectExpenses;
    Currency ObjectInterest;
    // The object's part of the limited purchase expenses and whether its share
    // is shown in the return; assigned by the tax computation, never saved.
    Currency ActualExpenses;
    int32_t ShowShare = 0;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("ObjectKind", s.ObjectKind); v("OwnershipKind", s.OwnershipKind); v("TaxpayerSign", s.TaxpayerSign);
        v("PostIndex", s.PostIndex); v("RegionCode", s.RegionCode); v("District", s.District);
        v("City", s.City); v("Locality", s.Locality); v("Street", s.Street); v("House", s.House);
        v("Building", s.Building); v("Flat", s.Flat); v("OwnershipRegDate", s.OwnershipRegDate);
        v("LandRegDate", s.LandRegDate); v("PurchaseDate", s.PurchaseDate);
        v("ApplicationDate", s.ApplicationDate); v("PrivilegeStartDate", s.PrivilegeStartDate);
        v("ShareNumerator", s.ShareNumerator); v("ShareDenominator", s.ShareDenominator);
        v("InvestFlag", s.InvestFlag); v("IsPensioner", s.IsPensioner);
        v("ObjectExpenses", s.ObjectExpenses); v("ObjectInterest", s.ObjectInterest);
    }
};

class mTConstructionDeduct {
public:
    mTConstructionDeduct() = default;
    mTConstructionDeduct(const mTConstructionDeduct& other);
    mTConstructionDeduct& operator=(const mTConstructionDeduct&) = delete;

    void Save(mTDocumentStorage& storage) const;
    void Load(mTDocumentStorage& storage);
    uint32_t SavedSize() const { return CountedSize([&](mTDocumentStorage& s) { Save(s); }); }

    size_t AddObject(std::unique_ptr<mTConstructionDeductObj> object);
    mTConstructionDeductObj& ObjectItem(size_t index) { return *Objects.at(index); }
    const mTConstructionDeductObj& ObjectItem(size_t index) const { return *Objects.at(index); }
    size_t ObjectCount() const { return Objects.size(); }
    void DeleteObject(size_t index);

    uint8_t Granted = 0;
    Currency CarriedOverMain, CarriedOverInterest;
    Currency PriorYearsMain, PriorYearsInterest;
    Currency AgentMain, AgentInterest;
    // Two amounts the pages keep while the return is open; never saved.
    Currency UnsavedAmount1, UnsavedAmount2;
    std::vector<std::unique_ptr<mTConstructionDeductObj>> Objects;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("Granted", s.Granted); v("CarriedOverMain", s.CarriedOverMain);
        v("CarriedOverInterest", s.CarriedOverInterest); v("PriorYearsMain", s.PriorYearsMain);
        v("PriorYearsInterest", s.PriorYearsInterest); v("AgentMain", s.AgentMain);
        v("AgentInterest", s.AgentInterest);
    }
    template <class S, class C>
    static void childrenOf(S& s, C& c) {
        c.list("Objects", s.Objects, 0);
    }
};

// Losses of earlier years on securities (LossCB) and on derivatives (LossFISS):
// index 0 is 2014, indexes 1 to 9 are 2005 to 2013.
class mTCBDeduct {
public:
    void Save(mTDocumentStorage& storage) const;
    void Load(mTDocumentStorage& storage);
    uint32_t SavedSize() const { return CountedSize([&](mTDocumentStorage& s) { Save(s); }); }

    Currency TotalLossCB() const;
    Currency TotalLossFISS() const;

    std::array<Currency, 10> LossCB{};
    std::array<Currency, 10> LossFISS{};

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("LossCB", s.LossCB); v("LossFISS", s.LossFISS);
    }
};

} // namespace velmar
