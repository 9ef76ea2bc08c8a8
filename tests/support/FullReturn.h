#pragma once
// A return that holds every kind of record, several fields at values only a
// file can hold (kopeck fractions, a negative monthly amount, a correction
// number beyond the field): what a load, a visit or a copy must keep exactly.
namespace velmar::test {

inline constexpr const char* kFullReturn = R"({
 "InspectionCode":"7701","IncomeKinds":31,"SigningDate":"15.03.2016","ReturnKind":0,
 "CorrectionNumber":4294967,"ConfirmationKind":1,"RepresentativeName":"Петров П.П.",
 "RepresentativeDocument":"Доверенность 77 АБ 1234567","InvestmentDeduction":"10.01",
 "Person":{"Surname":"Иванов","FirstName":"Иван","Patronymic":"Иванович","INN":"770100000079","OKTMO":"45382000",
   "BirthDate":"02.03.1980","BirthPlace":"г. Москва","DocTypeCode":21,"DocTypeName":"Паспорт гражданина РФ",
   "DocSeriesNumber":"45 09 123456","DocIssueDate":"04.03.2005","DocIssuedBy":"ОВД Тверской","CitizenshipKind":"1",
   "CountryCode":"643","CountryName":"РОССИЯ","PostIndex":"125009","RegionCode":77,"RegionName":"г. Москва",
   "City":"Москва","Street":"Тверская","House":"1","Flat":"3"},
 "Sources13":[{"SourceName":"ООО \"Ромашка\"","SourceOKTMO":"45382000","TaxWithheld":"1326",
   "Incomes":[{"IncomeCode":2000,"IncomeAmount":"10000.5","Month":1},{"IncomeCode":2000,"IncomeAmount":"200","Month":2}],
   "MonthAmounts":[null,"1",null,null,null,null,null,null,null,null,null,"-0.0001"]}],
 "Sources13NR":[{"SourceName":"АО","Incomes":[]}],
 "Sources35":[{"IncomeCode":2740,"TotalIncome":"5000"}],
 "DividendSources":[{"IncomeCode":1010,"TotalIncome":"300"}],
 "Sources9":[{"IncomeCode":1011,"TotalIncome":"5"}],
 "CurrencyIncomes":[{"SourceName":"Interactive Brokers LLC","CountryCode":"840","IncomeCode":1010,"IncomeCodeName":"Дивиденды",
   "CurrencyCode":"840","CurrencyName":"Доллар США","IncomeDateRate":"65.4321","IncomeDateUnits":1,"TaxDateRate":"65.4321",
   "TaxDateUnits":1,"IncomeInCurrency":"1000","IncomeInRoubles":"65432.1","IncomeDate":"10.05.2015","TaxPaymentDate":"10.05.2015"}],
 "Businesses":[{"ActivityKind":"1","BusinessIncome":"100000","ExpenseReserve":["1","0","0","0","0","0","0","0","0","0","0","0","2"]},
               {"ActivityKind":"2","BusinessIncome":"35","OtherExpenses":"7","TotalExpenses":"7"}],
 "InvestPartnerships":[{"SourceName":"ИТ","Incomes":[{"OperationKind":1,"IncomeAmount":"3","PriorYearsLoss":"1"}]}],
 "TaxPayments":[{"PaymentText1":"x","PaymentAmount":"1"}],
 "Standard":{"Granted":1,"PersonalCode":110,"ChildrenConst":0,"ChildrenByMonth":[1,1,1,1,1,1,2,2,2,2,2,2],
             "HasCodeByMonth":1,"CodeByMonth":[104,104,104,104,104,104,105,105,105,105,105,105],
             "HasMonthly":1,"MonthIncome":["1","2","3","4","5","6","7","8","9","10","11","12"]},
 "Social":{"Granted":1,"ChildEducation":["100","200"],"Medical":"50000","Pensions":[{"OrgName":"НПФ","ContractDate":"01.02.2015"}]},
 "Property":{"Granted":1,"CarriedOverMain":"12.34","Objects":[{"ObjectKind":1,"ShareNumerator":1,"ShareDenominator":2,"City":"Москва"}]},
 "Securities":{"LossCB":["1","0","0","0","0","0","0","0","0","0.5"]}
})";;

} // namespace velmar::test
