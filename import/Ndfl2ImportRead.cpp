// Reading a 2-НДФЛ file of format 5.04: every value is checked against the
// schema's limits before it is taken, so what the import sees is well formed.
#include "import/Ndfl2Import.h"

#include "platform/FileIo.h"
#include "platform/XmlDom.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace velmar {

namespace {

constexpr std::string_view kFormCode = "1151078";
constexpr std::string_view kFormatVersion = "5.04";
constexpr std::string_view kTaxYear = "2015";

size_t utf8Length(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The second of the first two digits may be 0 only when the first is not:
// the schema's pattern for ИНН and КПП.
bool innLike(std::string_view text, size_t length) {
    return text.size() == length && allDigits(text) && !(text[0] == '0' && text[1] == '0');
}

bool kppLike(std::string_view text) {
    if (text.size() != 9 || (text[0] == '0' && text[1] == '0'))
        return false;
    for (size_t i = 0; i < 9; ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = c >= 'A' && c <= 'Z';
        if (!(digit || ((i == 4 || i == 5) && letter)))
            return false;
    }
    return true;
}

// Where a value is read from, to name it in a message.
class Place {
public:
    Place(std::string fileName) : fileName_(std::move(fileName)) {}

    void setCertificate(std::string number) { certificate_ = std::move(number); }

    [[noreturn]] void fail(const std::string& what) const {
        std::string message = "Файл \"" + fileName_ + "\"";
        if (!certificate_.empty())
            message += ", справка № " + certificate_;
        throw Ndfl2Error(message + ": " + what);
    }

private:
    std::string fileName_;
    std::string certificate_;
};

class Reader {
public:
    explicit Reader(const Place& place) : place_(place) {}

    XmlElement child(XmlElement parent, std::string_view name, std::string_view path) const {
        XmlElement found = parent.firstChild(name);
        if (!found)
            place_.fail("нет элемента " + std::string(path));
        return found;
    }

    std::optional<std::string> optional(XmlElement e, std::string_view name) const { return e.attribute(name); }

    std::string required(XmlElement e, std::string_view name, std::string_view path) const {
        auto value = e.attribute(name);
        if (!value)
            place_.fail("нет атрибута " + std::string(path) + "/@" + std::string(name));
        return *value;
    }

    // The attribute, or nothing where an optional one is absent; a missing
    // mandatory one refuses the file.
    std::optional<std::string> present(XmlElement e, std::string_view name, std::string_view path,
                                       bool mandatory) const {
        auto value = e.attribute(name);
        if (!value && mandatory)
            place_.fail("нет атрибута " + at(path, name));
        return value;
    }

    std::string text(XmlElement e, std::string_view name, std::string_view path, size_t minLength, size_t maxLength,
                     bool mandatory = true) const {
        const auto value = present(e, name, path, mandatory);
        if (!value)
            return {};
        const size_t length = utf8Length(*value);
        if (length < minLength || length > maxLength)
            place_.fail("длина " + at(path, name) + " должна быть от " + std::to_string(minLength) + " до "
                        + std::to_string(maxLength) + " символов: \"" + *value + "\"");
        return *value;
    }

    std::string digits(XmlElement e, std::string_view name, std::string_view path, size_t length,
                       bool mandatory = true) const {
        const auto value = present(e, name, path, mandatory);
        if (!value)
            return {};
        if (value->size() != length || !allDigits(*value))
            place_.fail(at(path, name) + " должен состоять из " + std::to_string(length) + " цифр: \"" + *value + "\"");
        return *value;
    }

    std::string inn(XmlElement e, std::string_view name, std::string_view path, size_t length,
                    bool mandatory = true) const {
        const auto value = present(e, name, path, mandatory);
        if (!value)
            return {};
        if (!innLike(*value, length))
            place_.fail("неверный ИНН в " + at(path, name) + ": \"" + *value + "\" (нужно " + std::to_string(length)
                        + " цифр)");
        return *value;
    }

    std::string kpp(XmlElement e, std::string_view name, std::string_view path) const {
        std::string value = required(e, name, path);
        if (!kppLike(value))
            place_.fail("неверный КПП в " + at(path, name) + ": \"" + value + "\"");
        return value;
    }

    std::string oktmo(XmlElement e, std::string_view name, std::string_view path) const {
        std::string value = required(e, name, path);
        if ((value.size() != 8 && value.size() != 11) || !allDigits(value))
            place_.fail("код ОКТМО в " + at(path, name) + " должен состоять из 8 или 11 цифр: \"" + value + "\"");
        return value;
    }

    // xs:integer with at most `maxDigits` (up to 9) digits, no sign.
    int integer(XmlElement e, std::string_view name, std::string_view path, size_t maxDigits) const {
        std::string value = required(e, name, path);
        const std::string_view significant = std::string_view(value).substr(std::min(value.find_first_not_of('0'), value.size()));
        if (!allDigits(value) || significant.size() > maxDigits)
            place_.fail(at(path, name) + " должен быть целым числом не длиннее " + std::to_string(maxDigits)
                        + " цифр: \"" + value + "\"");
        int out = 0;
        for (char c : significant)
            out = out * 10 + (c - '0');
        return out;
    }

    // xs:decimal with at most `totalDigits` digits, `fractionDigits` of them
    // after the point.
    Currency amount(XmlElement e, std::string_view name, std::string_view path, size_t totalDigits,
                    size_t fractionDigits) const {
        std::string value = required(e, name, path);
        std::string_view body = value;
        if (!body.empty() && (body[0] == '-' || body[0] == '+'))
            body.remove_prefix(1);
        const size_t point = body.find('.');
        const std::string_view whole = body.substr(0, point);
        const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
        const bool wellFormed = (allDigits(whole) || (whole.empty() && !fraction.empty()))
                                && (point == std::string_view::npos || allDigits(fraction));
        if (!wellFormed)
            place_.fail(at(path, name) + " не является суммой: \"" + value + "\"");
        if (fraction.size() > fractionDigits)
            place_.fail(at(path, name) + (fractionDigits == 0 ? " должна быть в целых рублях" : " имеет больше "
                        + std::to_string(fractionDigits) + " знаков после точки") + ": \"" + value + "\"");
        const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
        if (significant.size() + fraction.size() > totalDigits)
            place_.fail(at(path, name) + " длиннее " + std::to_string(totalDigits) + " цифр: \"" + value + "\"");
        auto parsed = Currency::parse(value, '.');
        if (!parsed)
            place_.fail(at(path, name) + " не является суммой: \"" + value + "\"");
        return *parsed;
    }

    std::string date(XmlElement e, std::string_view name, std::string_view path, TDateTime* out = nullptr) const {
        std::string value = required(e, name, path);
        std::optional<TDateTime> parsed;
        if (value.size() == 10 && value[2] == '.' && value[5] == '.')
            parsed = parseDateText(value, '.');
        const int year = parsed ? std::stoi(value.substr(6)) : 0;
        if (!parsed || year < 1900 || year > 2099)
            place_.fail(at(path, name) + " не является датой ДД.ММ.ГГГГ: \"" + value + "\"");
        if (out)
            *out = *parsed;
        return value;
    }

    void oneOf(const std::string& value, std::initializer_list<std::string_view> allowed, std::string_view path,
               std::string_view name) const {
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
            place_.fail("недопустимое значение " + at(path, name) + ": \"" + value + "\"");
    }

    static std::string at(std::string_view path, std::string_view name) {
        return std::string(path) + "/@" + std::string(name);
    }

private:
    const Place& place_;
};

struct Name {
    std::string surname, firstName, patronymic;
};

Name readName(const Reader& r, XmlElement e, std::string_view path) {
    return {r.text(e, "Фамилия", path, 1, 60), r.text(e, "Имя", path, 1, 60), r.text(e, "Отчество", path, 1, 60, false)};
}

std::string joinName(const Name& n) {
    std::string out = n.surname + " " + n.firstName;
    if (!n.patronymic.empty())
        out += " " + n.patronymic;
    return out;
}

std::vector<XmlElement> childrenNamed(XmlElement parent, std::string_view name) {
    std::vector<XmlElement> out;
    for (XmlElement c : parent.childElements())
        if (c.name() == name)
            out.push_back(c);
    return out;
}

Ndfl2Deduction readDeduction(const Reader& r, XmlElement e, std::string_view path) {
    return {r.integer(e, "КодВычет", path, 3), r.amount(e, "СумВычет", path, 17, 2)};
}

Ndfl2Agent readAgent(const Reader& r, XmlElement na) {
    Ndfl2Agent agent;
    agent.oktmo = r.oktmo(na, "ОКТМО", "СвНА");
    r.text(na, "Тлф", "СвНА", 1, 20, false);
    if (XmlElement org = na.firstChild("СвНАЮЛ")) {
        agent.name = r.text(org, "НаимОрг", "СвНА/СвНАЮЛ", 1, 1000);
        agent.inn = r.inn(org, "ИННЮЛ", "СвНА/СвНАЮЛ", 10);
        agent.kpp = r.kpp(org, "КПП", "СвНА/СвНАЮЛ");
    } else if (XmlElement person = na.firstChild("СвНАФЛ")) {
        agent.isPerson = true;
        agent.inn = r.inn(person, "ИННФЛ", "СвНА/СвНАФЛ", 12);
        agent.name = joinName(readName(r, r.child(person, "ФИО", "СвНА/СвНАФЛ/ФИО"), "СвНА/СвНАФЛ/ФИО"));
    } else {
        r.child(na, "СвНАЮЛ", "СвНА/СвНАЮЛ или СвНА/СвНАФЛ");
    }
    return agent;
}

Ndfl2Recipient readRecipient(const Reader& r, XmlElement p) {
    constexpr std::string_view kPath = "ПолучДох";
    Ndfl2Recipient person;
    const Name name = readName(r, r.child(p, "ФИО", "ПолучДох/ФИО"), "ПолучДох/ФИО");
    person.surname = name.surname;
    person.firstName = name.firstName;
    person.patronymic = name.patronymic;
    person.inn = r.inn(p, "ИННФЛ", kPath, 12, false);
    person.foreignInn = r.text(p, "ИННИно", kPath, 1, 50, false);
    const std::string status = r.required(p, "Статус", kPath);
    r.oneOf(status, {"1", "2", "3", "4", "5", "6"}, kPath, "Статус");
    person.status = status[0] - '0';
    person.birthDateText = r.date(p, "ДатаРожд", kPath, &person.birthDate);
    person.citizenship = r.digits(p, "Гражд", kPath, 3);

    XmlElement doc = r.child(p, "УдЛичнФЛ", "ПолучДох/УдЛичнФЛ");
    person.docCode = r.digits(doc, "КодУдЛичн", "ПолучДох/УдЛичнФЛ", 2);
    person.docSeriesNumber = r.text(doc, "СерНомДок", "ПолучДох/УдЛичнФЛ", 1, 25);

    if (XmlElement a = p.firstChild("АдрМЖРФ")) {
        constexpr std::string_view kAddr = "ПолучДох/АдрМЖРФ";
        person.hasRussianAddress = true;
        person.postIndex = r.digits(a, "Индекс", kAddr, 6, false);
        person.regionCode = r.digits(a, "КодРегион", kAddr, 2);
        person.district = r.text(a, "Район", kAddr, 1, 50, false);
        person.city = r.text(a, "Город", kAddr, 1, 50, false);
        person.locality = r.text(a, "НаселПункт", kAddr, 1, 50, false);
        person.street = r.text(a, "Улица", kAddr, 1, 50, false);
        person.house = r.text(a, "Дом", kAddr, 1, 20, false);
        person.building = r.text(a, "Корпус", kAddr, 1, 20, false);
        person.flat = r.text(a, "Кварт", kAddr, 1, 20, false);
    }
    if (XmlElement a = p.firstChild("АдрИНО")) {
        person.foreignCountry = r.digits(a, "КодСтр", "ПолучДох/АдрИНО", 3);
        person.foreignAddress = r.text(a, "АдрТекст", "ПолучДох/АдрИНО", 1, 255);
    }
    return person;
}

void readNotice(const Reader& r, XmlElement e, std::string_view path) {
    r.text(e, "НомерУвед", path, 1, 20);
    r.date(e, "ДатаУвед", path);
    r.digits(e, "ИФНСУвед", path, 4);
}

Ndfl2RateBlock readBlock(const Reader& r, const Place& place, XmlElement block) {
    Ndfl2RateBlock out;
    out.rate = r.integer(block, "Ставка", "СведДох", 2);
    if (out.rate != 9 && out.rate != 13 && out.rate != 15 && out.rate != 30 && out.rate != 35)
        place.fail("ставка " + std::to_string(out.rate) + "% не предусмотрена для доходов в декларации 2015 года");

    if (XmlElement incomes = block.firstChild("ДохВыч")) {
        constexpr std::string_view kPath = "СведДох/ДохВыч/СвСумДох";
        const auto rows = childrenNamed(incomes, "СвСумДох");
        if (rows.empty())
            place.fail("элемент СведДох/ДохВыч не содержит ни одного СвСумДох");
        for (XmlElement row : rows) {
            Ndfl2Income income;
            const std::string month = r.required(row, "Месяц", kPath);
            r.oneOf(month, {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}, kPath, "Месяц");
            income.month = std::stoi(month);
            income.code = r.integer(row, "КодДоход", kPath, 4);
            income.amount = r.amount(row, "СумДоход", kPath, 17, 2);
            for (XmlElement d : childrenNamed(row, "СвСумВыч"))
                income.deductions.push_back(readDeduction(r, d, "СведДох/ДохВыч/СвСумДох/СвСумВыч"));
            out.incomes.push_back(std::move(income));
        }
    }
    if (XmlElement given = block.firstChild("НалВычССИ")) {
        const auto rows = childrenNamed(given, "ПредВычССИ");
        if (rows.empty())
            place.fail("элемент СведДох/НалВычССИ не содержит ни одного ПредВычССИ");
        for (XmlElement d : rows)
            out.agentDeductions.push_back(readDeduction(r, d, "СведДох/НалВычССИ/ПредВычССИ"));
        for (XmlElement n : childrenNamed(given, "УведСоцВыч"))
            readNotice(r, n, "СведДох/НалВычССИ/УведСоцВыч");
        for (XmlElement n : childrenNamed(given, "УведИмущВыч"))
            readNotice(r, n, "СведДох/НалВычССИ/УведИмущВыч");
    }
    if (XmlElement totals = block.firstChild("СумИтНалПер")) {
        constexpr std::string_view kPath = "СведДох/СумИтНалПер";
        out.totalIncome = r.amount(totals, "СумДохОбщ", kPath, 17, 2);
        out.taxBase = r.amount(totals, "НалБаза", kPath, 17, 2);
        out.taxComputed = r.amount(totals, "НалИсчисл", kPath, 15, 0);
        r.amount(totals, "АвансПлатФикс", kPath, 15, 0);
        out.taxWithheld = r.amount(totals, "НалУдерж", kPath, 15, 0);
        r.amount(totals, "НалПеречисл", kPath, 15, 0);
        r.amount(totals, "НалУдержЛиш", kPath, 15, 0);
        out.taxNotWithheld = r.amount(totals, "НалНеУдерж", kPath, 15, 0);
        if (XmlElement n = totals.firstChild("УведФиксПлат"))
            readNotice(r, n, "СведДох/СумИтНалПер/УведФиксПлат");
    }

    // The totals are what the return carries; rows that do not add up to them
    // mean a damaged or hand-edited certificate.
    Currency sum;
    try {
        for (const auto& income : out.incomes)
            sum += income.amount;
    } catch (const ECurrencyOverflow&) {
        place.fail("сумма доходов по ставке " + std::to_string(out.rate) + "% выходит за пределы допустимых значений");
    }
    if (!out.incomes.empty() && sum != out.totalIncome)
        place.fail("сумма доходов по месяцам по ставке " + std::to_string(out.rate) + "% (" + sum.toText()
                   + ") не равна общей сумме дохода СумДохОбщ (" + out.totalIncome.toText() + ")");
    return out;
}

Ndfl2Certificate readCertificate(const Reader& r, Place& place, XmlElement doc) {
    constexpr std::string_view kPath = "Документ";
    Ndfl2Certificate out;
    out.number = r.required(doc, "НомСпр", kPath);
    if (!allDigits(out.number) || out.number.size() > 10)
        place.fail("номер справки НомСпр должен быть целым числом не длиннее 10 цифр: \"" + out.number + "\"");
    place.setCertificate(out.number);
    const std::string form = r.required(doc, "КНД", kPath);
    if (form != kFormCode)
        place.fail("код формы по КНД " + form + " не является кодом справки 2-НДФЛ (" + std::string(kFormCode) + ")");
    const std::string year = r.required(doc, "ОтчетГод", kPath);
    if (year != kTaxYear)
        place.fail("справка за " + year + " год; принимаются только справки за " + std::string(kTaxYear) + " год");
    out.date = r.date(doc, "ДатаДок", kPath);
    const std::string sign = r.required(doc, "Признак", kPath);
    r.oneOf(sign, {"1", "2"}, kPath, "Признак");
    out.sign = sign[0] - '0';
    out.correction = std::stoi(r.digits(doc, "НомКорр", kPath, 2));
    r.digits(doc, "КодНО", kPath, 4);

    XmlElement signer = r.child(doc, "Подписант", "Документ/Подписант");
    r.oneOf(r.required(signer, "ПрПодп", "Документ/Подписант"), {"1", "2"}, "Документ/Подписант", "ПрПодп");
    out.agent = readAgent(r, r.child(doc, "СвНА", "Документ/СвНА"));
    out.person = readRecipient(r, r.child(doc, "ПолучДох", "Документ/ПолучДох"));
    for (XmlElement block : childrenNamed(doc, "СведДох"))
        out.blocks.push_back(readBlock(r, place, block));
    return out;
}

} // namespace

std::string Ndfl2Recipient::fullName() const {
    return joinName({surname, firstName, patronymic});
}

Ndfl2File readNdfl2(std::string_view bytes, std::string_view fileName) {
    Place place{std::string(fileName)};
    std::optional<XmlDocument> document;
    try {
        document.emplace(XmlDocument::parseMemory(bytes, fileName, kMaxNdfl2Bytes));
    } catch (const XmlError& e) {
        place.fail(std::string("файл поврежден или не является XML-файлом (") + e.what() + ")");
    }
    const Reader r(place);
    XmlElement root = document->root();
    if (root.name() != "Файл")
        place.fail("это не файл справок 2-НДФЛ (корневой элемент <" + root.name() + ">, ожидается <Файл>)");
    const std::string version = r.required(root, "ВерсФорм", "Файл");
    if (version != kFormatVersion)
        place.fail("версия формата " + version + "; принимаются справки 2-НДФЛ формата " + std::string(kFormatVersion));

    Ndfl2File out;
    out.fileName = std::string(fileName);
    out.fileId = r.text(root, "ИдФайл", "Файл", 1, 255);
    r.text(root, "ВерсПрог", "Файл", 1, 40);
    XmlElement details = r.child(root, "СвРекв", "Файл/СвРекв");
    if (const std::string year = r.required(details, "ОтчетГод", "Файл/СвРекв"); year != kTaxYear)
        place.fail("файл за " + year + " год; принимаются только справки за " + std::string(kTaxYear) + " год");
    const auto documents = childrenNamed(root, "Документ");
    if (documents.empty())
        place.fail("в файле нет ни одной справки (элемента Документ)");
    if (documents.size() > kMaxNdfl2Certificates)
        place.fail("в файле " + std::to_string(documents.size()) + " справок; формат допускает не более "
                   + std::to_string(kMaxNdfl2Certificates));
    out.certificates.reserve(documents.size());
    for (XmlElement doc : documents) {
        place.setCertificate({});
        out.certificates.push_back(readCertificate(r, place, doc));
    }
    return out;
}

Ndfl2File readNdfl2File(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::string bytes;
    try {
        bytes = readFileBytes(path, kMaxNdfl2Bytes);
    } catch (const FileError& e) {
        throw Ndfl2Error("Файл \"" + name + "\" не прочитан: "
                         + (e.SystemError ? std::string(std::strerror(e.SystemError)) : std::string(e.what())));
    }
    return readNdfl2(bytes, name);
}

} // namespace velmar
