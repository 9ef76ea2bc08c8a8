#pragma once
// Statements written by hand for the import tests.
namespace velmar::test {

// A year of an investor: dividends in dollars and euros, a withholding split
// over two rows, a withholding reversed later and withheld again at the treaty
// rate, an over-withholding of 30 %, interest on cash, a quoted description
// with commas, and trades, fees, totals and account data to skip.
inline constexpr const char* kActivityStatement2015 =
    "Statement,Header,Field Name,Field Value\n"
    "Statement,Data,BrokerName,Example Brokers LLC\n"
    "Statement,Data,Period,\"January 1, 2015 - December 31, 2015\"\n"
    "Account Information,Header,Field Name,Field Value\n"
    "Account Information,Data,Base Currency,USD\n"
    "Trades,Header,DataDiscriminator,Asset Category,Currency,Symbol,Date/Time,Quantity,T. Price,Proceeds\n"
    "Trades,Data,Order,Stocks,USD,KO,\"2015-01-05, 10:00:00\",100,40.5,-4050\n"
    "Trades,Total,,Stocks,USD,,,,,-4050\n"
    "Dividends,Header,Currency,Date,Description,Amount\n"
    "Dividends,Data,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share (Ordinary Dividend),33\n"
    "Dividends,Data,EUR,2015-05-08,\"SAP(DE0007164600) Cash Dividend EUR 1.10 per Share, Ordinary, Final\",22\n"
    "Dividends,Data,USD,2015-12-16,KO(US1912161007) Cash Dividend USD 0.33 per Share (Ordinary Dividend),33\n"
    "Dividends,Data,Total in USD,,,66\n"
    "Withholding Tax,Header,Currency,Date,Description,Amount,Code\n"
    "Withholding Tax,Data,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share - US Tax,-2.00,\n"
    "Withholding Tax,Data,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share - US Tax,-1.30,\n"
    "Withholding Tax,Data,EUR,2015-05-08,SAP(DE0007164600) Cash Dividend EUR 1.10 per Share - DE Tax,-5.8,\n"
    "Withholding Tax,Data,EUR,2015-07-01,SAP(DE0007164600) Cash Dividend EUR 1.10 per Share - DE Tax,5.8,\n"
    "Withholding Tax,Data,EUR,2015-07-01,SAP(DE0007164600) Cash Dividend EUR 1.10 per Share - DE Tax,-3.3,\n"
    "Withholding Tax,Data,USD,2015-12-16,KO(US1912161007) Cash Dividend USD 0.33 per Share - US Tax,-9.9,\n"
    "Withholding Tax,Data,Total,,,,\n"
    "Interest,Header,Currency,Date,Description,Amount\n"
    "Interest,Data,USD,2015-08-04,USD Credit Interest for Jul-2015,0.42\n"
    "Interest,Data,Total,,,0.42\n"
    "Fees,Header,Subtitle,Description,Amount\n"
    "Fees,Data,Other Fees,Market data,-10\n";

// A newer statement puts the account first; a later header of the same
// section names other columns again. CRLF line ends, a byte-order mark.
inline constexpr const char* kActivityStatementWithAccount =
    "\xEF\xBB\xBFStatement,Header,Field Name,Field Value\r\n"
    "Statement,Data,Period,\"January 1, 2015 - December 31, 2015\"\r\n"
    "Dividends,Header,Account,Currency,Date,Description,Amount\r\n"
    "Dividends,Data,U1234567,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share,33\r\n"
    "Dividends,Data,,Total,,,33\r\n"
    "Withholding Tax,Header,Account,Currency,Date,Description,Amount,Code\r\n"
    "Withholding Tax,Data,U1234567,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share - US Tax,-3.3,\r\n"
    "Dividends,Header,Currency,Date,Description,Amount\r\n"
    "Dividends,Data,USD,2015-08-04,\"MSFT(US5949181045) Cash Dividend USD 0.31 per Share, Ordinary\",31\r\n";

// Our own table of payments for any other broker.
inline constexpr const char* kPlainTableSemicolon =
    "Дата;Источник;Страна;Валюта;Сумма;Налог;Вид\n"
    "12.02.2015;\"Coca-Cola; Co\";US;USD;33,00;3,30;дивиденды\n"
    "04.08.2015;Банк АГ;276;978;10,5;;Проценты\n"
    "20.05.2015;Albanian Bank;AL;ALL;1 000;0;проценты\n";

inline constexpr const char* kPlainTableComma =
    "дата,источник,страна,валюта,сумма,налог,вид\n"
    "2015-02-12,Кока-Кола,840,USD,33.00,-3.30,Дивиденды\n"
    "2015-08-04,Банк АГ,DE,EUR,\"10,5\",0,проценты\n";

} // namespace velmar::test
