#include "check/PersonChecks.h"

#include "check/Identifiers.h"
#include "check/ReturnCodes.h"
#include "platform/CodePage.h"

namespace velmar {

namespace {

// The day a person turns 14; a birthday on 29 February counts as 28 February.
std::optional<TDateTime> fourteenthBirthday(TDateTime birth) {
    auto civil = decodeDate(birth);
    if (!civil)
        return std::nullopt;
    int day = civil->day;
    if (civil->month == 2 && day == 29)
        day = 28;
    return encodeDate(civil->year + 14, civil->month, day);
}

bool annual(const mTDeclaration& d) { return d.ReturnKind != kReturn4NDFL; }

} // namespace

bool IsAdultDocument(uint16_t docTypeCode) {
    return docTypeCode == 7 || docTypeCode == 8 || docTypeCode == 21 || docTypeCode == 24;
}

std::vector<PersonProblem> PersonNameProblems(const mTDeclaration& d) {
    const mTPersonInformation& p = *d.Person;
    std::vector<PersonProblem> found;
    auto add = [&](bool failed, uint16_t code, const char* message) {
        if (failed)
            found.push_back({code, message});
    };
    add(p.Surname.empty(), kPersonSurname, "Не введена фамилия");
    add(p.FirstName.empty(), kPersonFirstName, "Не введено имя");

    const InnResult inn = CheckINN(p.INN, kInnPerson);
    add(inn == kInnNotTwelve, kPersonInn, "Длинна ИНН должна быть равна 12 цифрам");
    add(inn == kInnWrong, kPersonInn, "Номер ИНН введен неверно");
    const bool innNeeded = (d.IncomeKinds & kIncomeBusiness) != 0 || d.TaxpayerCategory == kCategoryEntrepreneur
                           || d.ReturnKind == kReturn4NDFL;
    add(p.INN.empty() && innNeeded, kPersonInn,
        d.ReturnKind == kReturn4NDFL ? "Не указан ИНН"
                                     : "Лицам имеющим доходы от предпринимательской деятельности необходимо ввести ИНН");

    // The annual return's file always carries the birth date; an empty date is
    // zero, and a new return has none until the user types it.
    const bool birthGiven = p.BirthDate.days != 0;
    add(annual(d) && !birthGiven, kPersonBirthDate, "Не указана дата рождения");

    // Without a valid INN the file identifies the taxpayer by birth place and document.
    if (annual(d)) {
        add(inn != kInnValid && IsBlankText(p.BirthPlace), kPersonBirthPlace, "Не указано место рождения");
        add(inn != kInnValid && p.DocTypeCode == 0, kPersonDocType, "Не указан документ, удостоверяющий личность");
        if (p.DocTypeCode != 0) {
            add(p.DocSeriesNumber.empty(), kPersonDocSeries,
                "Не указаны серия и номер документа, удостоверяющего личность");
            const auto fourteen = fourteenthBirthday(p.BirthDate);
            if (p.DocIssueDate.days == 0)
                add(true, kPersonDocIssueDate, "Не указана дата выдачи документа, удостоверяющего личность");
            else if (!birthGiven)
                ; // compared once the birth date is given
            else if (p.DocIssueDate.days < p.BirthDate.days)
                add(true, kPersonDocIssueDate, "Дата выдачи документа не может быть меньше даты рождения");
            else
                add(IsAdultDocument(p.DocTypeCode) && fourteen && p.DocIssueDate.days < fourteen->days,
                    kPersonDocIssueDate, "Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет");
            add(p.DocIssuedBy.empty(), kPersonDocIssuedBy, "Не указано, кем выдан документ, удостоверяющий личность");
        }
    }
    add(!annual(d) && !IsOktmoLength(p.OKTMO), kPersonNameOktmo, "Не введен код ОКТМО(8 или 11 симв.)");
    return found;
}

std::vector<PersonProblem> PersonAddressProblems(const mTDeclaration& d) {
    std::vector<PersonProblem> found;
    if (!annual(d))
        return found;
    const mTPersonInformation& p = *d.Person;
    if (p.RegionCode == 0)
        found.push_back({kAddressRegion, "Не указан регион постоянного местожительства"});
    if (!p.PostIndex.empty() && utf8Length(p.PostIndex) != 6)
        found.push_back({kAddressPostIndex, "Почтовый индекс должен содержать ровно 6 цифр"});
    if (p.Locality.empty() && p.Street.empty())
        found.push_back({kAddressLocality,
                         "Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"});
    return found;
}

std::optional<PersonProblem> PersonOktmoLengthProblem(const mTDeclaration& d) {
    const std::string& oktmo = d.Person->OKTMO;
    if (!annual(d) || IsBlankText(oktmo) || IsOktmoLength(oktmo))
        return std::nullopt;
    return PersonProblem{kAddressOktmo, "Код ОКТМО (по месту жительства) должен содержать 8 или 11 символов"};
}

} // namespace velmar
