#include "pages/PersonDataRules.h"

#include "model/DeclClasses.h"

#include <string>

namespace velmar {

const std::vector<CodeName>& docTypeRows() {
    static const std::vector<CodeName> rows{
        {"03", "Свидетельство о рождении, оформленное в соответствии с законодательством РФ"},
        {"07", "Военный билет солдата (матроса, сержанта, старшины)"},
        {"08", "Временное удостоверение, выданное взамен военного билета"},
        {"10", "Паспорт иностранного гражданина"},
        {"11", "Свидетельство о регистрации ходатайства иммигранта о признании его беженцем на территории РФ по "
               "существу"},
        {"12", "Вид на жительство в РФ"},
        {"13", "Удостоверение беженца"},
        {"14", "Временное удостоверение личности гражданина РФ"},
        {"15", "Разрешение на временное проживание в РФ"},
        {"18", "Свидетельство о предоставлении временного убежища на территории РФ"},
        {"21", "Паспорт гражданина РФ"},
        {"23", "Свидетельство о рождении, выданное уполномоченным органом иностранного государства"},
        {"24", "Удостоверение личности военнослужащего РФ"},
        {"91", "Иные документы"},
    };
    return rows;
}

std::optional<std::size_t> preselectDocType(uint16_t docTypeCode) {
    // Without a kind yet the list stands on the passport, the usual answer.
    const uint16_t code = docTypeCode == 0 ? 21 : docTypeCode;
    std::string text = std::to_string(code);
    if (text.size() < 2)
        text.insert(0, "0");
    return findRowByCode(docTypeRows(), text);
}

TDocumentMaskEnum seriesMask(uint16_t docTypeCode) {
    switch (docTypeCode) {
    case 1:
    case 3: return edtR_BB; // birth certificates: Roman series, letters, number
    case 2:
    case 9:
    case 22: return edt99;
    case 21: return edt99_;
    case 4:
    case 6: return edtBB;
    case 7:
    case 24:
    case 26:
    case 27: return edtBB0;
    default: return edtNone1; // foreign and other documents: free text
    }
}

TPersonNaimView personNaimView(uint8_t returnKind, bool documentChosen, bool countryList) {
    const bool annual = returnKind != kReturn4NDFL;
    return {annual, !annual, annual, annual, documentChosen, countryList};
}

bool addressPhoneShown(uint8_t returnKind) { return returnKind != kReturn4NDFL; }

} // namespace velmar
