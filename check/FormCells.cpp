#include "check/FormCells.h"

#include "check/PersonChecks.h"

#include "export/DeclarationDocument.h"
#include "export/XmlForms.h"
#include "form/FormLayout.h"

#include <exception>
#include <utility>
#include <optional>

namespace velmar {
namespace {

constexpr const char* kTitle = "Бланк декларации";
constexpr const char* kAdvice =
    ". На бланке декларации оно не уместится: сократите его (например, общепринятыми сокращениями) или "
    "подайте декларацию в электронном виде";

// The code of a finding whose page has no control to focus for it: pages
// ignore a code they do not know, and lists hold far fewer records.
constexpr uint16_t kNoControl = 0xFFFE;

// The title page's fields and where each is entered: the part of the field's
// path that names it, the page and the page's own code for the control
// (the conditions page: 3 the representative's name, 4 the representative's
// document, 5 the representative organisation).
struct TitleField {
    const char* pathPart;
    CheckPage page;
    uint16_t code;
};
constexpr TitleField kTitleFields[] = {
    {"@Фамилия", kPagePersonName, kPersonSurname},
    {"@Имя", kPagePersonName, kPersonFirstName},
    {"@Отчество", kPagePersonName, kPersonPatronymic},
    {"@СерНомДок", kPagePersonName, kPersonDocSeries},
    {"@ВыдДок", kPagePersonName, kPersonDocIssuedBy},
    {"@ДатаДок", kPagePersonName, kPersonDocIssueDate},
    {"@МестоРожд", kPagePersonName, kPersonBirthPlace},
    {"@ДатаРожд", kPagePersonName, kPersonBirthDate},
    {"@Индекс", kPagePersonAddress, kAddressPostIndex},
    {"АдрРФ@", kPagePersonAddress, kAddressLocality},
    {"@АдрИно", kPagePersonAddress, kNoControl},
    {"@ОКТМО", kPagePersonName, kPersonNameOktmo},
    {"ПредДоход", kPageInitialData, 2},
};

// A page and the page's code for a control or record on it.
struct Place {
    uint16_t page;
    uint16_t code;
};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A record of `list` by its name as the file carries it (in capitals).
template <class List>
std::optional<uint16_t> positionNamed(const List& list, const std::string& name) {
    for (size_t i = 0; i < list.Count(); ++i)
        if (UpperCaseCp1251(list.Item(i).SourceName) == name)
            return static_cast<uint16_t>(i + 1);
    return std::nullopt;
}

// The list a source of Лист А was entered in, found by its name, with the
// source's 1-based position.
std::optional<Place> sourceNamed(const mTDeclaration& d, const std::string& name) {
    const std::pair<const RecordList<mTThirteenPercent>*, CheckPage> thirteen[] = {
        {&d.Sources13, kPageIncome13}, {&d.Sources13NR, kPageIncome13NR}};
    for (const auto& [list, page] : thirteen)
        if (auto at = positionNamed(*list, name))
            return Place{page, *at};
    if (auto at = positionNamed(d.DividendSources, name))
        return Place{kPageDividends, *at};
    if (auto at = positionNamed(d.Sources9, name))
        return Place{kPageIncome9, *at};
    if (auto at = positionNamed(d.Sources35, name))
        return Place{kPageIncome35, *at};
    return std::nullopt;
}

// The page where the value of a field is entered, and its control there.
// The sections' totals and the sheets of computed figures come from the
// whole return; they point at its conditions.
Place whereEntered(const mTDeclaration& d, const form::FormOverflow& o) {
    const std::string& k = o.kind;
    if (k == "Титульный лист") {
        if (has(o.path, "Подписант/ФИО"))
            return {kPageInitialData, 3};
        if (has(o.path, "@НаимДок"))
            return {kPageInitialData, 4};
        if (has(o.path, "@НаимОрг"))
            return {kPageInitialData, 5};
        for (const TitleField& f : kTitleFields)
            if (has(o.path, f.pathPart))
                return {f.page, f.code};
        return {kPageInitialData, kNoControl};
    }
    if (k == "Лист А") {
        if (auto source = sourceNamed(d, o.value))
            return *source;
        return {d.ReturnKind == kReturnNonResident ? uint16_t(kPageIncome13NR) : uint16_t(kPageIncome13), kNoControl};
    }
    if (k == "Лист Б")
        return {kPageCurrency, positionNamed(d.CurrencyIncomes, o.value).value_or(kNoControl)};
    if (k == "Лист В")
        return {kPageBusiness, kNoControl};
    if (k == "Лист Д1" || k == "Лист Д2")
        return {kPageDeductions2, kNoControl};
    if (k == "Лист И")
        return {kPageInvestTov, kNoControl};
    if (k.rfind("Лист", 0) == 0)
        return {kPageDeductions1, kNoControl};
    return {kPageInitialData, kNoControl};
}

} // namespace

std::vector<CheckFinding> FormCellFindings(const mTDeclaration& declaration, const ComputedCopy& computed) {
    if (computed.refused())
        return {};
    form::FormFit fit;
    try {
        // The date and identifier do not reach the cells' lengths.
        const ExportStamp stamp{CivilDate{2016, 1, 1}, "00000000-0000-0000-0000-000000000000"};
        fit = form::CheckFormFit(BuildDeclarationDocument(*computed.work, computed.svod, stamp).toCp1251Text());
    } catch (const std::exception&) {
        return {}; // no file can be made: the export says why
    }
    std::vector<CheckFinding> findings;
    if (fit.pages > form::kMaxFormPages) {
        findings.push_back({kPageInitialData, kNoControl, kTitle, form::TooManyPagesMessage(fit.pages), true, true});
        return findings;
    }
    for (const form::FormOverflow& o : fit.overflows) {
        const Place place = whereEntered(declaration, o);
        findings.push_back({place.page, place.code, kTitle, o.message() + kAdvice, true, true});
    }
    return findings;
}

} // namespace velmar
