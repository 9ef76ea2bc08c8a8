// Carrying 2-НДФЛ certificates into a return: each rate block becomes a source
// on the page of its rate, the deductions the agent gave go where the return
// keeps them, and the taxpayer's data fill the fields that are still empty.
#include "import/Ndfl2Import.h"

#include "dicts/RegionList.h"
#include "model/Json.h"

#include <algorithm>
#include <map>
#include <set>

namespace velmar {

namespace {

// Income code of dividends; a resident's 13% block may hold them beside wages.
constexpr int kDividendCode = 1010;
// The income code the 9% page fixes for its sources.
constexpr int kNinePercentCode = 1011;

// Deduction codes of 2015 that agents report (order on deduction codes).
constexpr int kOwn500 = 104;
constexpr int kOwn3000 = 105;
constexpr int kPropertyPurchase = 311;
constexpr int kPropertyInterest = 312;
constexpr int kPensionContributions = 327; // non-state pension, voluntary pension insurance
constexpr int kAdditionalContributions = 328;
// mTPens kinds as the deductions page offers them.
constexpr int32_t kContractPension = 1;
constexpr int32_t kContractAdditional = 4;

// Children's deductions of 2015: which group a code counts in, its monthly
// amount, and whether it is the doubled one of a single parent.
struct ChildCode {
    int code;
    enum Group { kFirst, kSecond, kThird, kDisabled } group;
    int64_t monthly;
    bool doubled;
};
constexpr ChildCode kChildCodes[] = {
    {114, ChildCode::kFirst, 1400, false},    {115, ChildCode::kSecond, 1400, false},
    {116, ChildCode::kThird, 3000, false},    {117, ChildCode::kDisabled, 3000, false},
    {118, ChildCode::kFirst, 2800, true},     {119, ChildCode::kSecond, 2800, true},
    {120, ChildCode::kThird, 6000, true},     {121, ChildCode::kDisabled, 6000, true},
    {122, ChildCode::kFirst, 2800, true},     {123, ChildCode::kSecond, 2800, true},
    {124, ChildCode::kThird, 6000, true},     {125, ChildCode::kDisabled, 6000, true},
};

const ChildCode* childCode(int code) {
    for (const ChildCode& c : kChildCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

bool isStandardCode(int code) {
    return code == kOwn500 || code == kOwn3000 || childCode(code) != nullptr;
}

std::string codeText(int code, int width) {
    std::string text = std::to_string(code);
    if (text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string amountText(Currency amount) {
    // Kopecks always shown, as the certificate prints them.
    const int64_t kopecks = amount.units() / Currency::kUnitsPerKopeck;
    const int64_t whole = kopecks / 100;
    const int64_t part = kopecks % 100 < 0 ? -(kopecks % 100) : kopecks % 100;
    std::string text = std::to_string(whole) + "." + (part < 10 ? "0" : "") + std::to_string(part);
    if (kopecks < 0 && whole == 0)
        text.insert(0, "-");
    return text;
}

bool sameAgent(const mTSourseIncomeInfo& source, const Ndfl2Agent& agent) {
    return source.SourceINN == agent.inn && source.SourceKPP == agent.kpp && source.SourceOKTMO == agent.oktmo;
}

void setAgent(mTSourseIncomeInfo& source, const Ndfl2Agent& agent) {
    source.SourceName = agent.name;
    source.SourceINN = agent.inn;
    source.SourceKPP = agent.kpp;
    source.SourceOKTMO = agent.oktmo;
}

template <class T>
size_t removeAgent(RecordList<T>& list, const Ndfl2Agent& agent) {
    size_t removed = 0;
    for (size_t i = list.Count(); i-- > 0;)
        if (sameAgent(list.Item(i), agent)) {
            list.Delete(i);
            ++removed;
        }
    return removed;
}

size_t removeAgentEverywhere(mTDeclaration& d, const Ndfl2Agent& agent) {
    return removeAgent(d.Sources13, agent) + removeAgent(d.Sources13NR, agent) + removeAgent(d.Sources35, agent)
           + removeAgent(d.DividendSources, agent) + removeAgent(d.Sources9, agent);
}

template <class T>
void appendAll(RecordList<T>& to, const RecordList<T>& from) {
    for (size_t i = 0; i < from.Count(); ++i)
        to.Append(std::make_unique<T>(from.Item(i)));
}

void appendSources(mTDeclaration& to, const mTDeclaration& from) {
    appendAll(to.Sources13, from.Sources13);
    appendAll(to.Sources13NR, from.Sources13NR);
    appendAll(to.Sources35, from.Sources35);
    appendAll(to.DividendSources, from.DividendSources);
    appendAll(to.Sources9, from.Sources9);
}

// The agent's sources as JSON, to tell whether a certificate changes anything.
nlohmann::ordered_json agentSources(const mTDeclaration& d, const Ndfl2Agent& agent) {
    const auto all = DeclarationToJson(d);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const char* list : {"Sources13", "Sources13NR", "Sources35", "DividendSources", "Sources9"}) {
        auto& kept = out[list] = nlohmann::ordered_json::array();
        if (!all.contains(list))
            continue;
        for (const auto& source : all[list])
            if (source.value("SourceINN", "") == agent.inn && source.value("SourceKPP", "") == agent.kpp
                && source.value("SourceOKTMO", "") == agent.oktmo)
                kept.push_back(source);
    }
    return out;
}

class Importer {
public:
    Importer(mTDeclaration& d, const IncomeDict& dict) : d_(d), dict_(dict) {}

    // Adds the certificate's sources to `target`, a return of the same kind.
    void addSources(mTDeclaration& target, const Ndfl2Certificate& c, const std::string& fileName,
                    Ndfl2CertificateSummary& summary) {
        target_ = &target;
        for (const Ndfl2RateBlock& block : c.blocks)
            addBlock(c, fileName, block, summary);
        target_ = nullptr;
    }

    // The deductions the agent gave: the standard ones are gathered for
    // finishStandard, social and property amounts go into the return.

    void addAgentDeductions(const Ndfl2Certificate& c, Ndfl2CertificateSummary& summary) {
        for (const Ndfl2RateBlock& block : c.blocks)
            for (const Ndfl2Deduction& deduction : block.agentDeductions)
                addAgentDeduction(c, deduction, summary);
        if (hasChildCodes(c))
            takeChildren(c);
    }

    void finishStandard() {
        if (!standardGiven_)
            return;
        mTStandartDeduct& s = *d_.Standard;
        s.Granted = 1;
        if (own_ != 0 && (s.PersonalCode == 103 || own_ == kOwn3000))
            s.PersonalCode = own_;
        if (children_.any) {
            if (children_.children > 0 && (s.ChildrenConst == 0 || children_.children > s.Children))
                s.SetChildren(children_.children);
            if (children_.third > 0 && (s.ThirdConst == 0 || children_.third > s.Third))
                s.SetThird(children_.third);
            if (children_.disabled > 0 && (s.DisabledConst == 0 || children_.disabled > s.Disabled))
                s.SetDisabled(children_.disabled);
            s.ParentStatus = children_.doubled && !children_.single ? 102 : 101;
        }
    }

private:
    struct Children {
        bool any = false, single = false, doubled = false;
        int32_t children = 0, third = 0, disabled = 0;
    };

    [[noreturn]] static void refuse(const std::string& fileName, const Ndfl2Certificate& c, const std::string& why) {
        throw Ndfl2Error("Файл \"" + fileName + "\", справка № " + c.number + " (" + c.agent.name + "): " + why);
    }

    void addBlock(const Ndfl2Certificate& c, const std::string& fileName, const Ndfl2RateBlock& block,
                  Ndfl2CertificateSummary& summary) {
        const bool resident = d_.ReturnKind == kReturnResident;
        const std::string rate = std::to_string(block.rate) + "%";
        if (d_.ReturnKind == kReturn4NDFL)
            refuse(fileName, c, "справки 2-НДФЛ переносятся только в декларацию 3-НДФЛ");
        switch (block.rate) {
        case 13:
            if (resident)
                addThirteen(c, block, target_->Sources13, summary, true);
            else
                addThirteen(c, block, target_->Sources13NR, summary, false);
            return;
        case 30:
            if (resident)
                refuse(fileName, c, "доходы по ставке 30% получает нерезидент; эту справку нужно переносить в "
                                    "декларацию нерезидента");
            addThirteen(c, block, target_->Sources13, summary, false);
            return;
        case 15:
            if (resident)
                refuse(fileName, c, "дивиденды по ставке 15% получает нерезидент; эту справку нужно переносить в "
                                    "декларацию нерезидента");
            addDividends(c, block, block.totalIncome, block.taxBase, block.taxComputed, block.taxWithheld);
            return;
        case 9:
            if (!resident)
                refuse(fileName, c, "в декларации нерезидента нет страницы доходов по ставке " + rate);
            addNine(c, block);
            return;
        case 35:
            if (!resident)
                refuse(fileName, c, "в декларации нерезидента нет страницы доходов по ставке " + rate);
            addThirtyFive(c, block);
            return;
        default:
            refuse(fileName, c, "ставка " + rate + " не предусмотрена");
        }
    }

    mTSourseIncome item(int month, int code, Currency amount) const {
        mTSourseIncome item;
        item.Month = static_cast<uint16_t>(month);
        item.IncomeCode = code;
        item.IncomeAmount = amount;
        if (const IncomeCodeEntry* entry = dict_.findIncome(codeText(code, 4)))
            item.IncomeCodeName = entry->name;
        return item;
    }

    void tieDeduction(mTSourseIncome& item, const Ndfl2Deduction& deduction) const {
        item.DeductionCode = deduction.code;
        item.DeductionAmount = deduction.amount;
        if (auto entry = deductionCodeChoice(dict_, codeText(item.IncomeCode, 4), std::to_string(deduction.code)))
            item.DeductionPercent = entry->percent;
    }

    void addThirteen(const Ndfl2Certificate& c, const Ndfl2RateBlock& block, RecordList<mTThirteenPercent>& list,
                     Ndfl2CertificateSummary& summary, bool splitDividends) {
        mTThirteenPercent source;
        setAgent(source, c.agent);
        Currency dividends;
        size_t wageRows = 0;
        for (const Ndfl2Income& income : block.incomes) {
            if (splitDividends && income.code == kDividendCode) {
                dividends += income.amount;
                continue;
            }
            ++wageRows;
            mTSourseIncome row = item(income.month, income.code, income.amount);
            if (!income.deductions.empty())
                tieDeduction(row, income.deductions.front());
            source.Incomes.AddIncome(row);
            // The return keeps one deduction per income; further ones stand
            // beside it as rows of the same month and code without income.
            for (size_t i = 1; i < income.deductions.size(); ++i) {
                mTSourseIncome extra = item(income.month, income.code, Currency());
                tieDeduction(extra, income.deductions[i]);
                source.Incomes.AddIncome(extra);
            }
        }
        const bool onlyDividends = splitDividends && wageRows == 0 && !dividends.isZero();
        if (onlyDividends) {
            addDividends(c, block, block.totalIncome, block.taxBase, block.taxComputed, block.taxWithheld);
            return;
        }
        source.TaxableIncome = block.taxBase;
        source.TaxComputed = block.taxComputed;
        source.TaxWithheld = block.taxWithheld;
        source.StandardBySource = hasStandardCodes(block) ? 1 : 0;
        list.Append(std::move(source));
        if (!dividends.isZero()) {
            // The certificate gives one tax for wages and dividends; the tax
            // on dividends is not told apart, so the user enters it.
            addDividends(c, block, dividends, dividends, Currency(), Currency());
            summary.notes.push_back("Дивиденды (код 1010) на сумму " + amountText(dividends)
                                    + " перенесены на страницу дивидендов без налога: справка не выделяет налог с "
                                      "дивидендов, укажите его там");
        }
    }

    void addDividends(const Ndfl2Certificate& c, const Ndfl2RateBlock&, Currency income, Currency taxable,
                      Currency computed, Currency withheld) {
        mTThirtyPercent source;
        setAgent(source, c.agent);
        source.IncomeCode = kDividendCode;
        source.TotalIncome = income;
        source.TaxableIncome = taxable;
        source.TaxComputed = computed;
        source.TaxWithheld = withheld;
        target_->DividendSources.Append(std::move(source));
    }

    void addNine(const Ndfl2Certificate& c, const Ndfl2RateBlock& block) {
        mTThirtyPercent source;
        setAgent(source, c.agent);
        source.IncomeCode = kNinePercentCode;
        source.TotalIncome = block.totalIncome;
        source.TaxableIncome = block.taxBase;
        source.TaxComputed = block.taxComputed;
        source.TaxWithheld = block.taxWithheld;
        target_->Sources9.Append(std::move(source));
    }

    // A 35% source holds one income; the block's tax stays with its first one.
    void addThirtyFive(const Ndfl2Certificate& c, const Ndfl2RateBlock& block) {
        bool first = true;
        for (const Ndfl2Income& income : block.incomes) {
            mTThirtyFivePercent source;
            setAgent(source, c.agent);
            source.IncomeCode = income.code;
            source.TotalIncome = income.amount;
            if (!income.deductions.empty()) {
                source.DeductionCode = income.deductions.front().code;
                for (const Ndfl2Deduction& deduction : income.deductions)
                    source.DeductionAmount += deduction.amount;
            }
            if (first)
                source.TaxWithheld = block.taxWithheld;
            first = false;
            target_->Sources35.Append(std::move(source));
        }
        if (block.incomes.empty() && !block.totalIncome.isZero()) {
            mTThirtyFivePercent source;
            setAgent(source, c.agent);
            source.TotalIncome = block.totalIncome;
            source.TaxWithheld = block.taxWithheld;
            target_->Sources35.Append(std::move(source));
        }
    }

    static bool hasStandardCodes(const Ndfl2RateBlock& block) {
        return std::any_of(block.agentDeductions.begin(), block.agentDeductions.end(),
                           [](const Ndfl2Deduction& d) { return isStandardCode(d.code); });
    }

    static bool hasChildCodes(const Ndfl2Certificate& c) {
        for (const auto& block : c.blocks)
            for (const auto& d : block.agentDeductions)
                if (childCode(d.code))
                    return true;
        return false;
    }

    void addAgentDeduction(const Ndfl2Certificate& c, const Ndfl2Deduction& deduction,
                           Ndfl2CertificateSummary& summary) {
        const bool resident = d_.ReturnKind == kReturnResident;
        if (resident && isStandardCode(deduction.code)) {
            standardGiven_ = true;
            if (deduction.code == kOwn3000 || (deduction.code == kOwn500 && own_ != kOwn3000))
                own_ = deduction.code;
            return;
        }
        if (resident && (deduction.code == kPropertyPurchase || deduction.code == kPropertyInterest)) {
            mTConstructionDeduct& p = *d_.Property;
            p.Granted = 1;
            (deduction.code == kPropertyPurchase ? p.AgentMain : p.AgentInterest) += deduction.amount;
            return;
        }
        if (resident && (deduction.code == kPensionContributions || deduction.code == kAdditionalContributions)) {
            mTSocialDeduct& s = *d_.Social;
            s.Granted = 1;
            mTPens& contract = s.PensionItem(s.AddPension());
            contract.ContractKind = deduction.code == kPensionContributions ? kContractPension : kContractAdditional;
            contract.Contribution = deduction.amount;
            contract.ContributionToDeduct = deduction.amount;
            contract.AgentDeduction = deduction.amount;
            summary.notes.push_back("Вычет с кодом " + std::to_string(deduction.code) + " на сумму "
                                    + amountText(deduction.amount)
                                    + " добавлен договором на странице социальных вычетов: укажите в нем фонд и "
                                      "номер договора");
            return;
        }
        summary.notes.push_back("Вычет с кодом " + std::to_string(deduction.code) + " на сумму "
                                + amountText(deduction.amount) + " (" + c.agent.name
                                + ") не переносится: при необходимости укажите его на странице вычетов");
    }

    // The certificate tells the months of child deductions only through their
    // amounts: a first or second child counts once per code, later children
    // and disabled ones are the amount over the months the first child had.
    void takeChildren(const Ndfl2Certificate& c) {
        std::map<ChildCode::Group, Currency> sums;
        int64_t months = 0;
        for (const auto& block : c.blocks)
            for (const auto& d : block.agentDeductions)
                if (const ChildCode* code = childCode(d.code)) {
                    sums[code->group] += d.amount;
                    (code->doubled ? children_.doubled : children_.single) = true;
                    const int64_t monthsOfCode = d.amount.units() / Currency::fromRoubles(code->monthly).units();
                    if ((code->group == ChildCode::kFirst || code->group == ChildCode::kSecond) && monthsOfCode > months)
                        months = monthsOfCode;
                }
        children_.any = true;
        const int32_t firstAndSecond = (sums.count(ChildCode::kFirst) ? 1 : 0) + (sums.count(ChildCode::kSecond) ? 1 : 0);
        children_.children = std::max(children_.children, firstAndSecond);
        auto countOf = [&](ChildCode::Group group, int64_t singleMonthly) -> int32_t {
            auto it = sums.find(group);
            if (it == sums.end())
                return 0;
            const int64_t monthly = Currency::fromRoubles(children_.doubled && !children_.single ? singleMonthly * 2
                                                                                                 : singleMonthly).units();
            if (months <= 0)
                return 1;
            const int64_t count = (it->second.units() + monthly * months / 2) / (monthly * months);
            return static_cast<int32_t>(std::max<int64_t>(1, count));
        };
        children_.third = std::max(children_.third, countOf(ChildCode::kThird, 3000));
        children_.disabled = std::max(children_.disabled, countOf(ChildCode::kDisabled, 3000));
    }

    mTDeclaration& d_;
    mTDeclaration* target_ = nullptr;
    const IncomeDict& dict_;
    bool standardGiven_ = false;
    int own_ = 0;
    Children children_;
};

// ---- The taxpayer ---------------------------------------------------------

bool samePerson(const Ndfl2Recipient& a, const Ndfl2Recipient& b) {
    if (!a.inn.empty() && !b.inn.empty())
        return a.inn == b.inn;
    return a.surname == b.surname && a.firstName == b.firstName && a.patronymic == b.patronymic
           && a.birthDateText == b.birthDateText;
}

bool isDefaultBirthDate(const mTPersonInformation& p) {
    return p.BirthDate == mTPersonInformation().BirthDate;
}

bool hasTaxpayer(const mTPersonInformation& p) {
    return !p.INN.empty() || !p.Surname.empty();
}

std::string returnPersonName(const mTPersonInformation& p) {
    std::string out = p.Surname + " " + p.FirstName;
    if (!p.Patronymic.empty())
        out += " " + p.Patronymic;
    return out;
}

bool isReturnTaxpayer(const mTPersonInformation& p, const Ndfl2Recipient& r) {
    if (!p.INN.empty() && !r.inn.empty())
        return p.INN == r.inn;
    // A name typed only in part still names the person.
    if (p.Surname != r.surname || (!p.FirstName.empty() && p.FirstName != r.firstName)
        || (!p.Patronymic.empty() && p.Patronymic != r.patronymic))
        return false;
    return isDefaultBirthDate(p) || p.BirthDate == r.birthDate;
}

std::string describe(const Ndfl2Recipient& r) {
    std::string out = r.fullName();
    if (!r.inn.empty())
        out += ", ИНН " + r.inn;
    out += ", дата рождения " + r.birthDateText;
    return out;
}

std::string addressText(const std::string& index, const std::string& region, std::initializer_list<std::string> parts) {
    std::string out = index;
    auto add = [&](const std::string& part) {
        if (part.empty())
            return;
        if (!out.empty())
            out += ", ";
        out += part;
    };
    add(region.empty() || region == "0" ? std::string() : "регион " + region);
    for (const auto& part : parts)
        add(part);
    return out;
}

void fillPerson(mTPersonInformation& p, const Ndfl2Recipient& r, const Ndfl2ImportOptions& options,
                std::vector<Ndfl2PersonChoice>& choices) {
    auto choose = [&](std::string caption, std::string inReturn, std::string inCertificate,
                      std::function<void(mTPersonInformation&)> take) {
        if (inReturn != inCertificate)
            choices.push_back({std::move(caption), std::move(inReturn), std::move(inCertificate), false, std::move(take)});
    };

    auto takeName = [r](mTPersonInformation& x) {
        x.Surname = r.surname;
        x.FirstName = r.firstName;
        x.Patronymic = r.patronymic;
    };
    // Parts of the name left empty are filled; a part given otherwise makes
    // the whole name a choice.
    const bool nameAgrees = (p.Surname.empty() || p.Surname == r.surname)
                            && (p.FirstName.empty() || p.FirstName == r.firstName)
                            && (p.Patronymic.empty() || p.Patronymic == r.patronymic);
    if (nameAgrees)
        takeName(p);
    else
        choose("Фамилия, имя, отчество", returnPersonName(p), r.fullName(), takeName);

    if (!r.inn.empty()) {
        auto take = [inn = r.inn](mTPersonInformation& x) { x.INN = inn; };
        if (p.INN.empty())
            take(p);
        else
            choose("ИНН", p.INN, r.inn, take);
    }

    auto takeBirth = [date = r.birthDate](mTPersonInformation& x) { x.BirthDate = date; };
    if (isDefaultBirthDate(p))
        takeBirth(p);
    else
        choose("Дата рождения", formatDate(p.BirthDate), r.birthDateText, takeBirth);

    const std::string country = r.citizenship == "643" ? std::string("РОССИЯ")
                                : options.countryName ? options.countryName(r.citizenship)
                                                      : std::string();
    auto takeCitizenship = [code = r.citizenship, country](mTPersonInformation& x) {
        x.CitizenshipKind = "1";
        x.CountryCode = code;
        x.CountryName = country;
    };
    if (p.CitizenshipKind.empty())
        takeCitizenship(p);
    else
        choose("Гражданство (код страны)", p.CitizenshipKind == "2" ? "лицо без гражданства" : p.CountryCode,
               r.citizenship, takeCitizenship);

    const auto docCode = static_cast<uint16_t>(std::stoi(r.docCode));
    const std::string docName = options.docTypeName ? options.docTypeName(docCode) : std::string();
    auto takeDoc = [docCode, docName, series = r.docSeriesNumber](mTPersonInformation& x) {
        x.DocTypeCode = docCode;
        x.DocTypeName = docName;
        x.DocSeriesNumber = series;
    };
    if (p.DocTypeCode == 0 && p.DocSeriesNumber.empty())
        takeDoc(p);
    else
        choose("Документ (код, серия и номер)", codeText(p.DocTypeCode, 2) + " " + p.DocSeriesNumber,
               r.docCode + " " + r.docSeriesNumber, takeDoc);

    if (r.hasRussianAddress) {
        const int region = std::stoi(r.regionCode);
        auto takeAddress = [r, region](mTPersonInformation& x) {
            x.PostIndex = r.postIndex;
            x.RegionCode = static_cast<uint16_t>(region);
            x.RegionName = regionName(region);
            x.District = r.district;
            x.City = r.city;
            x.Locality = r.locality;
            x.Street = r.street;
            x.House = r.house;
            x.Building = r.building;
            x.Flat = r.flat;
        };
        const bool empty = p.RegionCode == 0 && p.PostIndex.empty() && p.District.empty() && p.City.empty()
                           && p.Locality.empty() && p.Street.empty() && p.House.empty() && p.Building.empty()
                           && p.Flat.empty();
        if (empty)
            takeAddress(p);
        else
            choose("Адрес места жительства в России",
                   addressText(p.PostIndex, p.RegionCode ? codeText(p.RegionCode, 2) : "",
                               {p.District, p.City, p.Locality, p.Street, p.House, p.Building, p.Flat}),
                   addressText(r.postIndex, r.regionCode,
                               {r.district, r.city, r.locality, r.street, r.house, r.building, r.flat}),
                   takeAddress);
    }
    if (!r.foreignAddress.empty() && p.ForeignAddress.empty())
        p.ForeignAddress = r.foreignAddress;
}

struct Found {
    const Ndfl2File* file;
    const Ndfl2Certificate* certificate;
};

} // namespace

bool Ndfl2ImportPlan::annulsIncome() const {
    return std::any_of(certificates.begin(), certificates.end(),
                       [](const auto& c) { return c.action == Ndfl2Action::kAnnul; });
}

bool Ndfl2ImportPlan::changesNothing() const {
    if (std::any_of(personChoices.begin(), personChoices.end(), [](const auto& c) { return c.takeCertificate; }))
        return false;
    return std::all_of(certificates.begin(), certificates.end(), [](const auto& c) {
        return c.action == Ndfl2Action::kUnchanged || c.action == Ndfl2Action::kAnnulNothing;
    });
}

std::unique_ptr<mTDeclaration> Ndfl2ImportPlan::finish() const {
    auto out = std::make_unique<mTDeclaration>(*imported);
    for (const auto& choice : personChoices)
        if (choice.takeCertificate && choice.take)
            choice.take(*out->Person);
    return out;
}

namespace {

Ndfl2ImportPlan planImport(const std::vector<Ndfl2File>& files, const mTDeclaration* into, const IncomeDict& dict,
                           const Ndfl2ImportOptions& options) {
    std::vector<Found> all;
    for (const auto& file : files)
        for (const auto& certificate : file.certificates)
            all.push_back({&file, &certificate});
    if (all.empty())
        throw Ndfl2Error("Не выбрано ни одного файла справок 2-НДФЛ");

    Ndfl2ImportPlan plan;
    const bool newReturn = into == nullptr || !hasTaxpayer(*into->Person);
    std::vector<Found> taxpayer;
    if (newReturn) {
        // A new return belongs to one person: the certificates must agree.
        std::vector<const Ndfl2Recipient*> people;
        for (const Found& f : all)
            if (std::none_of(people.begin(), people.end(),
                             [&](const Ndfl2Recipient* p) { return samePerson(*p, f.certificate->person); }))
                people.push_back(&f.certificate->person);
        if (people.size() > 1) {
            // A payroll file names thousands; a few of them say enough.
            constexpr size_t kNamesShown = 5;
            std::string names;
            for (size_t i = 0; i < people.size() && i < kNamesShown; ++i)
                names += (names.empty() ? "" : "; ") + describe(*people[i]);
            if (people.size() > kNamesShown)
                names += "; и еще " + std::to_string(people.size() - kNamesShown);
            throw Ndfl2Error("Справки относятся к разным лицам (" + names
                             + "). Новая декларация составляется на одно лицо: выберите справки одного человека");
        }
        taxpayer = all;
    } else {
        for (const Found& f : all) {
            if (isReturnTaxpayer(*into->Person, f.certificate->person))
                taxpayer.push_back(f);
            else
                plan.otherPeople.push_back(f.file->fileName + ": " + f.certificate->person.fullName());
        }
        if (taxpayer.empty())
            throw Ndfl2Error("Среди выбранных справок нет справок налогоплательщика этой декларации ("
                             + returnPersonName(*into->Person)
                             + (into->Person->INN.empty() ? std::string() : ", ИНН " + into->Person->INN) + ")");
    }

    // Of one agent's certificates only the latest counts: the highest
    // correction, and of equal ones the last given.
    std::stable_sort(taxpayer.begin(), taxpayer.end(),
                     [](const Found& a, const Found& b) { return a.certificate->correction < b.certificate->correction; });
    std::vector<Found> latest;
    for (auto it = taxpayer.rbegin(); it != taxpayer.rend(); ++it) {
        const Ndfl2Agent& agent = it->certificate->agent;
        const bool superseded = std::any_of(latest.begin(), latest.end(), [&](const Found& kept) {
            const Ndfl2Agent& k = kept.certificate->agent;
            return k.inn == agent.inn && k.kpp == agent.kpp && k.oktmo == agent.oktmo;
        });
        if (!superseded)
            latest.push_back(*it);
    }
    taxpayer.assign(latest.rbegin(), latest.rend());

    auto result = into ? std::make_unique<mTDeclaration>(*into) : std::make_unique<mTDeclaration>();
    mTDeclaration& d = *result;
    // The person as the latest certificate gives them.
    const Ndfl2Recipient& person = taxpayer.back().certificate->person;
    const bool noIncomeYet = d.Sources13.Count() + d.Sources13NR.Count() + d.Sources35.Count()
                                 + d.DividendSources.Count() + d.Sources9.Count() == 0;
    if (newReturn && noIncomeYet && d.ReturnKind != kReturn4NDFL)
        d.ReturnKind = person.nonResident() ? kReturnNonResident : kReturnResident;
    d.SetIncomeKinds(static_cast<uint8_t>(d.IncomeKinds | kIncomeRF));
    fillPerson(*d.Person, person, options, plan.personChoices);

    Importer importer(d, dict);
    for (const Found& f : taxpayer) {
        const Ndfl2Certificate& c = *f.certificate;
        Ndfl2CertificateSummary summary;
        summary.fileName = f.file->fileName;
        summary.number = c.number;
        summary.correction = c.correction;
        summary.agent = c.agent;
        for (const auto& block : c.blocks) {
            summary.rates.push_back(block.rate);
            summary.totalIncome += block.totalIncome;
            summary.taxWithheld += block.taxWithheld;
        }
        if (c.annuls()) {
            summary.action = removeAgentEverywhere(d, c.agent) ? Ndfl2Action::kAnnul : Ndfl2Action::kAnnulNothing;
        } else {
            // The sources are built aside first: a certificate the return
            // already holds leaves it exactly as it was, order of sources included.
            mTDeclaration fresh;
            fresh.ReturnKind = d.ReturnKind;
            fresh.SetIncomeKinds(kIncomeRF);
            importer.addSources(fresh, c, f.file->fileName, summary);
            const auto before = agentSources(d, c.agent);
            if (before == agentSources(fresh, c.agent)) {
                summary.action = Ndfl2Action::kUnchanged;
            } else {
                summary.action = removeAgentEverywhere(d, c.agent) ? Ndfl2Action::kReplace : Ndfl2Action::kAdd;
                appendSources(d, fresh);
                // Deductions of a certificate the return already holds were
                // taken with it; taking them again would count them twice.
                importer.addAgentDeductions(c, summary);
            }
        }
        plan.certificates.push_back(std::move(summary));
    }
    importer.finishStandard();
    plan.imported = std::move(result);
    return plan;
}

} // namespace

Ndfl2ImportPlan planNdfl2Import(const std::vector<Ndfl2File>& files, const mTDeclaration* into,
                                const IncomeDict& dict, const Ndfl2ImportOptions& options) {
    try {
        return planImport(files, into, dict, options);
    } catch (const ECurrencyOverflow&) {
        throw Ndfl2Error("Суммы справок 2-НДФЛ выходят за пределы допустимых значений");
    } catch (const EConvertError& e) {
        throw Ndfl2Error(std::string("Справки 2-НДФЛ не перенесены: ") + e.what());
    }
}

std::string ndfl2RatesText(const std::vector<int>& rates) {
    std::string out;
    std::set<int> seen;
    for (int rate : rates)
        if (seen.insert(rate).second)
            out += (out.empty() ? "" : ", ") + std::to_string(rate) + "%";
    return out.empty() ? "нет доходов" : out;
}

std::string ndfl2ActionText(Ndfl2Action action) {
    switch (action) {
    case Ndfl2Action::kAdd: return "добавляется";
    case Ndfl2Action::kReplace: return "заменяет источник в декларации";
    case Ndfl2Action::kUnchanged: return "уже в декларации, без изменений";
    case Ndfl2Action::kAnnul: return "аннулирующая: доходы агента удаляются из декларации";
    case Ndfl2Action::kAnnulNothing: return "аннулирующая: доходов агента в декларации нет";
    }
    return {};
}

std::string ndfl2SummaryLine(const Ndfl2CertificateSummary& s) {
    std::string agent = s.agent.name + " (ИНН " + s.agent.inn;
    if (!s.agent.kpp.empty())
        agent += ", КПП " + s.agent.kpp;
    agent += ", ОКТМО " + s.agent.oktmo + ")";
    std::string line = s.fileName + ": справка № " + s.number;
    if (s.correction != 0)
        line += " (корр. " + codeText(s.correction, 2) + ")";
    line += ", " + agent + ": ";
    if (s.action == Ndfl2Action::kAnnul || s.action == Ndfl2Action::kAnnulNothing)
        return line + ndfl2ActionText(s.action);
    return line + "ставки " + ndfl2RatesText(s.rates) + ", доход " + amountText(s.totalIncome) + ", налог удержан "
           + amountText(s.taxWithheld) + " — " + ndfl2ActionText(s.action);
}

} // namespace velmar
