#pragma once
// One return: the conditions of the initial page, return-level amounts, the
// income records by kind, the taxpayer and the deductions.
#include "model/BusinessClasses.h"
#include "model/DeductionClasses.h"
#include "model/PersonClasses.h"
#include "model/StavClasses.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmar {

// Income kinds of a return (bits of `IncomeKinds`).
enum IncomeKind : uint8_t {
    kIncomeRF = 1,
    kIncomeCurrency = 2,
    kIncomeBusiness = 4,
    kIncomeFifth = 8,
    kIncomeInvestTov = 16,
};

// Return kinds (`ReturnKind`).
enum ReturnKindCode : uint8_t { kReturnResident = 0, kReturnNonResident = 1, kReturn4NDFL = 2 };

// A list of owned records that exists only while its income kind is on; a
// missing list reads as empty.
template <class T>
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList& other) : exists_(other.exists_) {
        for (const auto& item : other.items_)
            items_.push_back(std::make_unique<T>(*item));
    }
    RecordList& operator=(const RecordList&) = delete;

    size_t Add() {
        if (!exists_)
            throw std::logic_error("record list is not switched on");
        items_.push_back(std::make_unique<T>());
        return items_.size() - 1;
    }
    // Takes a finished record: an edit dialog works on a copy and hands it
    // back on "Да", so a cancelled dialog leaves the list untouched.
    size_t Append(T record) {
        if (!exists_)
            throw std::logic_error("record list is not switched on");
        items_.push_back(std::make_unique<T>(std::move(record)));
        return items_.size() - 1;
    }
    void Replace(size_t index, T record) { items_.at(index) = std::make_unique<T>(std::move(record)); }
    void Append(std::unique_ptr<T> item) {
        if (!exists_)
            throw std::logic_error("record list is not switched on");
        items_.push_back(std::move(item));
    }
    T& Item(size_t index) { return *items_.at(index); }
    const T& Item(size_t index) const { return *items_.at(index); }
    size_t Count() const { return items_.size(); }
    void Delete(size_t index) {
        if (index >= items_.size())
            throw std::out_of_range("record index");
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    bool Exists() const { return exists_; }
    void Create() {
        items_.clear();
        exists_ = true;
    }
    void Destroy() {
        items_.clear();
        exists_ = false;
    }

private:
    bool exists_ = false;
    std::vector<std::unique_ptr<T>> items_;
};

// The list that belongs to income-kind bit 8; nothing fills or saves it.
struct mTFifthListItem {};

// Why the container file cannot hold `text` (see FirstUnsavableText), or
// empty when it can; for text on its way into the return, e.g. pasted.
std::string UnsavableTextReason(const std::string& text);

class mTDeclaration {
public:
    mTDeclaration();
    mTDeclaration(const mTDeclaration& other);
    mTDeclaration& operator=(const mTDeclaration&) = delete;

    void SetIncomeKinds(uint8_t bits);
    void SetMonthsWorked(int32_t n) { MonthsWorked = n; }
    void SetForeignExpenseDocs(int32_t n);
    void SetSupportingSheets(int32_t n);

    uint32_t SavedSize();
    void SaveToFile(const std::string& path);
    void LoadFromFile(const std::string& path);

    // First text that the file cannot hold (a zero character, not
    // Windows-1251, or over 9999 bytes), as "path: reason"; empty when every
    // text can be saved.
    std::string FirstUnsavableText() const;

    std::string InspectionCode;
    std::string InspectionName;
    uint8_t DeclFlag = 0;
    int32_t CorrectionNumber = 0;
    TDateTime SigningDate;
    uint8_t ConfirmationKind = 0;
    uint8_t TaxpayerCategory = 5;
    uint8_t ReturnKind = kReturnResident;
    uint8_t IncomeKinds = 0;
    uint8_t AutoCountSheets = 0;
    int32_t SupportingSheets = 0;
    int32_t ForeignExpenseDocs = 0;
    int32_t DeclInt48 = 0;
    int32_t MonthsWorked = 0;
    int32_t DeclInt56 = 0, DeclInt60 = 0, DeclInt64 = 0, DeclInt68 = 0;
    int32_t InfoLayout = 1;
    int32_t DeclInt76 = 0;
    Currency ActualAdvancePayments;
    Currency AssessedAdvancePayments;
    Currency EstimatedIncome;
    Currency BusinessAmount120;
    std::string RepresentativeDocument;
    TDateTime FarmFoundingDate;
    Currency FarmExemptIncome;
    uint8_t IsPeasantFarm = 0;
    std::string RepresentativeName;
    std::string RepresentativeOrganisation;
    Currency ForeignerFixedAdvance;
    Currency CorrectedIncome;
    Currency CorrectedExpense;
    Currency PatentPayments;
    Currency TradeLevy;
    Currency InvestmentDeduction;
    Currency InvestmentDeductionReturn;

    RecordList<mTThirteenPercent> Sources13;
    RecordList<mTThirteenPercent> Sources13NR;
    RecordList<mTThirtyFivePercent> Sources35;
    RecordList<mTThirtyPercent> DividendSources;
    RecordList<mTThirtyPercent> Sources9;
    RecordList<mTCurrencyIncome> CurrencyIncomes;
    RecordList<mTBusinessNew> Businesses;
    RecordList<mTNalog> TaxPayments;
    RecordList<mTFifthListItem> FifthList;
    RecordList<mTInvestTov> InvestPartnerships;

    std::unique_ptr<mTPersonInformation> Person;
    std::unique_ptr<mTStandartDeduct> Standard;
    std::unique_ptr<mTSocialDeduct> Social;
    std::unique_ptr<mTConstructionDeduct> Property;
    std::unique_ptr<mTCBDeduct> Securities;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("InspectionCode", s.InspectionCode); v("InspectionName", s.InspectionName);
        v("DeclFlag", s.DeclFlag); v("CorrectionNumber", s.CorrectionNumber);
        v("SigningDate", s.SigningDate); v("ConfirmationKind", s.ConfirmationKind);
        v("TaxpayerCategory", s.TaxpayerCategory); v("ReturnKind", s.ReturnKind);
        v("IncomeKinds", s.IncomeKinds); v("AutoCountSheets", s.AutoCountSheets);
        v("SupportingSheets", s.SupportingSheets); v("ForeignExpenseDocs", s.ForeignExpenseDocs);
        v("DeclInt48", s.DeclInt48); v("MonthsWorked", s.MonthsWorked);
        v("DeclInt56", s.DeclInt56); v("DeclInt60", s.DeclInt60); v("DeclInt64", s.DeclInt64);
        v("DeclInt68", s.DeclInt68); v("InfoLayout", s.InfoLayout); v("DeclInt76", s.DeclInt76);
        v("ActualAdvancePayments", s.ActualAdvancePayments);
        v("AssessedAdvancePayments", s.AssessedAdvancePayments);
        v("EstimatedIncome", s.EstimatedIncome); v("BusinessAmount120", s.BusinessAmount120);
        v("RepresentativeDocument", s.RepresentativeDocument); v("FarmFoundingDate", s.FarmFoundingDate);
        v("FarmExemptIncome", s.FarmExemptIncome); v("IsPeasantFarm", s.IsPeasantFarm);
        v("RepresentativeName", s.RepresentativeName);
        v("RepresentativeOrganisation", s.RepresentativeOrganisation);
        v("ForeignerFixedAdvance", s.ForeignerFixedAdvance); v("CorrectedIncome", s.CorrectedIncome);
        v("CorrectedExpense", s.CorrectedExpense); v("PatentPayments", s.PatentPayments);
        v("TradeLevy", s.TradeLevy); v("InvestmentDeduction", s.InvestmentDeduction);
        v("InvestmentDeductionReturn", s.InvestmentDeductionReturn);
    }
    // The records below the return's own fields, in the order of its JSON form.
    template <class S, class C>
    static void childrenOf(S& s, C& c) {
        c.object("Person", *s.Person);
        c.list("Sources13", s.Sources13, kIncomeRF);
        c.list("Sources13NR", s.Sources13NR, kIncomeRF);
        c.list("Sources35", s.Sources35, kIncomeRF);
        c.list("DividendSources", s.DividendSources, kIncomeRF);
        c.list("Sources9", s.Sources9, kIncomeRF);
        c.list("CurrencyIncomes", s.CurrencyIncomes, kIncomeCurrency);
        c.list("Businesses", s.Businesses, kIncomeBusiness);
        c.list("TaxPayments", s.TaxPayments, 0);
        c.list("InvestPartnerships", s.InvestPartnerships, kIncomeInvestTov);
        c.object("Standard", *s.Standard);
        c.object("Social", *s.Social);
        c.object("Property", *s.Property);
        c.object("Securities", *s.Securities);
    }

private:
    void save(mTDocumentStorage& s) const;
    void load(mTDocumentStorage& s);
    void saveDeclInfo(mTDocumentStorage& s) const;
    void loadDeclInfo(mTDocumentStorage& s);
};

} // namespace velmar
