#pragma once
// Foreign-currency incomes, kinds of business activity and tax payment records.
#include "model/StgClasses.h"

#include <array>
#include <string>

namespace velmar {

// Roubles of `amount` in a currency quoted at `rate` roubles per `units` units,
// cut to kopecks: a half kopeck or more rounds up for positive amounts, negative
// amounts round toward zero. 0 when `units` is 0. Throws ECurrencyOverflow when
// the roubles lie beyond what an amount can hold.
Currency ConvertToRoubles(Currency amount, Currency rate, int32_t units);

class mTCurrencyIncome {
public:
    mTCurrencyIncome();

    // Both amounts at once, converted at the record's rate: on
    // ECurrencyOverflow the record keeps its old amounts.
    void SetIncomeInCurrency(Currency value);
    void SetTaxInCurrency(Currency value);

    void SaveTo(mTDocumentStorage& storage, size_t index) const;
    void LoadFrom(mTDocumentStorage& storage, size_t index);
    uint32_t SavedSize(size_t index) const {
        return CountedSize([&](mTDocumentStorage& s) { SaveTo(s, index); });
    }

    int32_t IncomeCodeRate = 0;
    int32_t IncomeCode = 0;
    std::string IncomeCodeName;
    std::string SourceName;
    std::string CountryCode;
    TDateTime IncomeDate;
    TDateTime TaxPaymentDate;
    std::string CurrencyCode;
    Currency IncomeDateRate;
    int32_t IncomeDateUnits = 0;
    Currency TaxDateRate;
    int32_t TaxDateUnits = 0;
    std::string CurrencyName;
    Currency IncomeInCurrency;
    Currency IncomeInRoubles;
    Currency TaxInCurrency;
    Currency TaxInRoubles;
    uint8_t AutoExchange = 0;
    int32_t DeductionCode = 0;
    Currency DeductionAmount;
    int32_t DeductionPercent = 0;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("IncomeCodeRate", s.IncomeCodeRate); v("IncomeCode", s.IncomeCode);
        v("IncomeCodeName", s.IncomeCodeName); v("SourceName", s.SourceName);
        v("CountryCode", s.CountryCode); v("IncomeDate", s.IncomeDate);
        v("TaxPaymentDate", s.TaxPaymentDate); v("CurrencyCode", s.CurrencyCode);
        v("IncomeDateRate", s.IncomeDateRate); v("IncomeDateUnits", s.IncomeDateUnits);
        v("TaxDateRate", s.TaxDateRate); v("TaxDateUnits", s.TaxDateUnits);
        v("CurrencyName", s.CurrencyName); v("IncomeInCurrency", s.IncomeInCurrency);
        v("IncomeInRoubles", s.IncomeInRoubles); v("TaxInCurrency", s.TaxInCurrency);
        v("TaxInRoubles", s.TaxInRoubles); v("AutoExchange", s.AutoExchange);
        v("DeductionCode", s.DeductionCode); v("DeductionAmount", s.DeductionAmount);
        v("DeductionPercent", s.DeductionPercent);
    }
};

class mTBusinessNew {
public:
    void SaveTo(mTDocumentStorage& storage, size_t index) const;
    void LoadFrom(mTDocumentStorage& storage, size_t index);
    uint32_t SavedSize(size_t index) const {
        return CountedSize([&](mTDocumentStorage& s) { SaveTo(s, index); });
    }

    std::string ActivityKind;
    std::string ActivityCode = "..";
    uint8_t HasDocumentedExpenses = 1;
    Currency BusinessIncome;
    Currency TotalExpenses;
    Currency MaterialExpenses;
    Currency Depreciation;
    Currency LabourCosts;
    Currency LabourUnderContracts;
    Currency OtherExpenses;
    std::array<Currency, 13> ExpenseReserve{};
    Currency ExpensesWithoutDocuments;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("ActivityKind", s.ActivityKind); v("ActivityCode", s.ActivityCode);
        v("HasDocumentedExpenses", s.HasDocumentedExpenses); v("BusinessIncome", s.BusinessIncome);
        v("TotalExpenses", s.TotalExpenses); v("MaterialExpenses", s.MaterialExpenses);
        v("Depreciation", s.Depreciation); v("LabourCosts", s.LabourCosts);
        v("LabourUnderContracts", s.LabourUnderContracts); v("OtherExpenses", s.OtherExpenses);
        v("ExpenseReserve", s.ExpenseReserve); v("ExpensesWithoutDocuments", s.ExpensesWithoutDocuments);
    }
};

class mTNalog {
public:
    void SaveTo(mTDocumentStorage& storage, size_t index) const;
    void LoadFrom(mTDocumentStorage& storage, size_t index);
    uint32_t SavedSize(size_t index) const {
        return CountedSize([&](mTDocumentStorage& s) { SaveTo(s, index); });
    }

    std::string PaymentText1;
    std::string PaymentText2;
    Currency PaymentAmount;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("PaymentText1", s.PaymentText1); v("PaymentText2", s.PaymentText2);
        v("PaymentAmount", s.PaymentAmount);
    }
};

} // namespace velmar
