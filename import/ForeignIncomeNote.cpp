#include "import/ForeignIncomeNote.h"

#include "model/DateTime.h"

#include <array>

namespace velmar {
namespace {

using form::TextItem;

const std::vector<form::ExplanationColumn> kColumns{
    {"№", 6, TextItem::Right},
    {"Дата дохода", 15, TextItem::Center},
    {"Источник выплаты", 30, TextItem::Left},
    {"Код страны", 10, TextItem::Center},
    {"Код валюты", 10, TextItem::Center},
    {"Доход в валюте", 13, TextItem::Right},
    {"Налог за рубежом в валюте", 13, TextItem::Right},
    {"Курс на дату дохода", 13, TextItem::Right},
    {"Курс на дату уплаты налога", 13, TextItem::Right},
    {"Доход, руб.", 15, TextItem::Right},
    {"Налог за рубежом, руб.", 15, TextItem::Right},
    {"Налог в РФ, руб.", 13, TextItem::Right},
    {"Зачтено, руб.", 12, TextItem::Right},
    {"К уплате, руб.", 12, TextItem::Right},
};

// The file's two-decimal and rate texts use "."; paper shows a comma.
std::string withComma(std::string text) {
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string personLine(const mTDeclaration& declaration) {
    if (!declaration.Person)
        return {};
    const mTPersonInformation& p = *declaration.Person;
    std::string name = p.Surname;
    for (const std::string* part : {&p.FirstName, &p.Patronymic})
        if (!part->empty())
            name += (name.empty() ? "" : " ") + *part;
    std::string line = "Налогоплательщик: " + (name.empty() ? std::string("—") : name);
    if (!p.INN.empty())
        line += ", ИНН " + p.INN;
    return line;
}

} // namespace

std::string NoteMoneyText(Currency amount, bool kopecks) {
    const bool negative = amount < Currency();
    const int64_t units = negative ? -amount.units() : amount.units();
    const int64_t hundredths = (units + Currency::kUnitsPerKopeck / 2) / Currency::kUnitsPerKopeck;
    const std::string whole = std::to_string(kopecks ? hundredths / 100 : (units + Currency::kUnitsPerRouble / 2) /
                                                                               Currency::kUnitsPerRouble);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += whole[i];
    }
    if (kopecks) {
        const int64_t k = hundredths % 100;
        grouped += (k < 10 ? ",0" : ",") + std::to_string(k);
    }
    return (negative ? "-" : "") + grouped;
}

ForeignIncomeNote MakeForeignIncomeNote(const mTDeclaration& declaration, const kTSvodSum& svod) {
    ForeignIncomeNote note;
    form::ExplanationTable& table = note.table;
    table.title = kForeignIncomeNoteTitle;
    table.headerLines.push_back("к налоговой декларации по налогу на доходы физических лиц (форма 3-НДФЛ) за 2015 год");
    if (std::string person = personLine(declaration); !person.empty())
        table.headerLines.push_back(std::move(person));
    // Each on a line of its own: the layout gives every header line one line of print.
    for (const char* line : {"Доходы от источников за пределами Российской Федерации (Лист Б): доход и налог в рублях",
                             "по курсу Банка России на дату получения дохода и на дату уплаты налога. Налог, уплаченный",
                             "за рубежом, зачитывается по каждой выплате, но не выше налога, исчисленного в Российской",
                             "Федерации с этой выплаты (ст. 232 НК РФ)."})
        table.headerLines.push_back(line);
    table.columns = kColumns;

    ForeignIncomeNoteTotals& t = note.totals;
    std::size_t number = 0;
    for (const kTSvodSumPrilB* sheet : {&svod.PrilB13, &svod.PrilB9, &svod.PrilB35}) {
        for (const DohodCur& line : sheet->Lines) {
            const Currency toPay = line.RussianTax - line.TaxCredited;
            table.rows.push_back({std::to_string(++number), formatDate(line.IncomeDate), line.SourceName,
                                  line.CountryCode, line.CurrencyCode, withComma(line.IncomeInCurrencyText),
                                  withComma(line.TaxInCurrencyText), withComma(line.IncomeRateText),
                                  withComma(line.TaxRateText), NoteMoneyText(line.IncomeInRoubles),
                                  NoteMoneyText(line.TaxInRoubles), NoteMoneyText(line.RussianTax, false),
                                  NoteMoneyText(line.TaxCredited, false), NoteMoneyText(toPay, false)});
            t.incomeInRoubles += line.IncomeInRoubles;
            t.foreignTaxInRoubles += line.TaxInRoubles;
            t.russianTax += line.RussianTax;
            t.taxCredited += line.TaxCredited;
            t.taxToPay += toPay;
        }
    }
    table.totals = {"", "Итого", "", "", "", "", "", "", "", NoteMoneyText(t.incomeInRoubles),
                    NoteMoneyText(t.foreignTaxInRoubles), NoteMoneyText(t.russianTax, false),
                    NoteMoneyText(t.taxCredited, false), NoteMoneyText(t.taxToPay, false)};

    // Where the totals stand in the return.
    const kTSvodSumPrilB& b = svod.PrilB13;
    const kTSvodSumRateList& rate13 = svod.List1;
    table.closingLines = {
        {"Лист Б: доходы в виде дивидендов (код 1010), руб.", NoteMoneyText(b.Dividends)},
        {"Лист Б: прочие доходы, руб.", NoteMoneyText(b.OtherIncome + b.KikProfit)},
        {"Лист Б: налог, уплаченный в иностранном государстве, руб.", NoteMoneyText(b.ForeignTaxPaid)},
        {"Лист Б: сумма налога, подлежащая зачету, руб.", NoteMoneyText(b.TaxCredited, false)},
        {"Раздел 2 (ставка 13%): налоговая база, руб.", NoteMoneyText(rate13.TaxBase)},
        {"Раздел 2 (ставка 13%): сумма налога исчисленная, руб.", NoteMoneyText(rate13.TaxComputed, false)},
        {"Раздел 2 (ставка 13%): налог, уплаченный за рубежом и подлежащий зачету, руб.",
         NoteMoneyText(rate13.ForeignTaxCredit, false)},
        {"Раздел 2 (ставка 13%): сумма налога к уплате, руб.", NoteMoneyText(rate13.ToPay, false)},
        {"Раздел 2 (ставка 13%): сумма налога к возврату, руб.", NoteMoneyText(rate13.ToRefund, false)},
    };
    return note;
}

} // namespace velmar
