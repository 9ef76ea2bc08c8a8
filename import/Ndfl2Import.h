#pragma once
// The employers' income certificates (2-НДФЛ, electronic format 5.04, КНД
// 1151078): reading their XML files and carrying what they hold into a return.
//
// Reading checks every value against the published schema's limits and
// refuses a file as a whole with one Russian message naming it; importing
// works on a copy of the return, so a refused run changes nothing.
#include "dicts/IncomeDict.h"
#include "model/DeclClasses.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// What is wrong with a certificate file or with a run of them; the message
// names the file and, where it applies, the certificate.
class Ndfl2Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file holds up to 3,000 certificates of a dozen kilobytes at most; a file
// far larger than that is not one of them.
inline constexpr std::size_t kMaxNdfl2Bytes = 64u * 1024u * 1024u;
inline constexpr std::size_t kMaxNdfl2Certificates = 3000;

// ---- What a certificate holds -------------------------------------------

struct Ndfl2Deduction {
    int code = 0;
    Currency amount;
};

// One row of income by month and code, with the deductions tied to it.
struct Ndfl2Income {
    int month = 0;
    int code = 0;
    Currency amount;
    std::vector<Ndfl2Deduction> deductions;
};

// Income at one rate, with the standard, social and property deductions the
// agent gave and the totals of the certificate for that rate.
struct Ndfl2RateBlock {
    int rate = 0;
    std::vector<Ndfl2Income> incomes;
    std::vector<Ndfl2Deduction> agentDeductions;
    Currency totalIncome;
    Currency taxBase;
    Currency taxComputed;
    Currency taxWithheld;
    Currency taxNotWithheld;
};

struct Ndfl2Agent {
    std::string name;   // organisation name, or "Фамилия Имя Отчество" of a person
    std::string inn;
    std::string kpp;    // empty for an agent who is a person
    std::string oktmo;
    bool isPerson = false;
};

struct Ndfl2Recipient {
    std::string surname, firstName, patronymic;
    std::string inn;
    std::string foreignInn;
    int status = 1;           // 1 resident; 2 to 6 the other statuses of the form
    std::string birthDateText; // "ДД.ММ.ГГГГ"
    TDateTime birthDate;
    std::string citizenship;  // OKSM code
    std::string docCode;      // two digits
    std::string docSeriesNumber;
    bool hasRussianAddress = false;
    std::string postIndex, regionCode, district, city, locality, street, house, building, flat;
    std::string foreignCountry, foreignAddress;

    std::string fullName() const;
    // Whether the status makes the person a non-resident (2 to 5).
    bool nonResident() const { return status >= 2 && status <= 5; }
};

struct Ndfl2Certificate {
    std::string number;     // НомСпр
    int correction = 0;     // 0 first, 1..98 corrections, 99 annuls
    int sign = 1;           // Признак: 2 when the agent could not withhold
    std::string date;       // ДатаДок
    Ndfl2Agent agent;
    Ndfl2Recipient person;
    std::vector<Ndfl2RateBlock> blocks;

    bool annuls() const { return correction == 99; }
};

struct Ndfl2File {
    std::string fileName;   // as given, for messages and the preview
    std::string fileId;     // ИдФайл
    std::vector<Ndfl2Certificate> certificates;
};

// Reads one file. Throws Ndfl2Error for anything that is not a well-formed
// 2-НДФЛ file of format 5.04 for the tax year 2015 within the schema's limits.
Ndfl2File readNdfl2(std::string_view bytes, std::string_view fileName);
Ndfl2File readNdfl2File(const std::filesystem::path& path);

// ---- Carrying certificates into a return --------------------------------

// Lookups the import cannot make itself (the lists live in other layers or in
// files beside the program); an empty function leaves the name empty.
struct Ndfl2ImportOptions {
    std::function<std::string(std::string_view oksmCode)> countryName;
    std::function<std::string(uint16_t docTypeCode)> docTypeName;
};

enum class Ndfl2Action {
    kAdd,          // a new source
    kReplace,      // replaces the agent's sources already in the return
    kUnchanged,    // the return already holds exactly this
    kAnnul,        // removes the agent's sources
    kAnnulNothing, // annuls income the return does not hold
};

// What one certificate does to the return, for the preview and the CLI.
struct Ndfl2CertificateSummary {
    std::string fileName;
    std::string number;
    int correction = 0;
    Ndfl2Agent agent;
    std::vector<int> rates;
    Currency totalIncome;
    Currency taxWithheld;
    Ndfl2Action action = Ndfl2Action::kAdd;
    // Deductions of the certificate the return has no place for.
    std::vector<std::string> notes;
};

// A datum of the taxpayer that the return and a certificate give differently.
// The return's value stays unless `takeCertificate` is set.
struct Ndfl2PersonChoice {
    std::string caption;
    std::string inReturn;
    std::string inCertificate;
    bool takeCertificate = false;
    std::function<void(mTPersonInformation&)> take;
};

struct Ndfl2ImportPlan {
    std::vector<Ndfl2CertificateSummary> certificates;
    // Certificates of other people in the files, skipped: "file: name".
    std::vector<std::string> otherPeople;
    std::vector<Ndfl2PersonChoice> personChoices;

    bool annulsIncome() const;
    bool changesNothing() const;
    // The return after the import, with the person choices applied.
    std::unique_ptr<mTDeclaration> finish() const;

    // The return with every certificate applied and the person data as the
    // return had it (empty fields filled); `finish` adds the choices.
    std::shared_ptr<const mTDeclaration> imported;
};

// Plans the import of `files` into a copy of `into`, or into a new return
// when `into` is null (or holds no taxpayer yet). Throws Ndfl2Error when a
// certificate cannot be carried over (a rate the return kind has no place
// for, no certificate of the taxpayer, several people for a new return).
Ndfl2ImportPlan planNdfl2Import(const std::vector<Ndfl2File>& files, const mTDeclaration* into,
                                const IncomeDict& dict, const Ndfl2ImportOptions& options = {});

// "13%, 35%" for the preview.
std::string ndfl2RatesText(const std::vector<int>& rates);
// "добавляется", "заменяет источник в декларации", ... for the preview.
std::string ndfl2ActionText(Ndfl2Action action);
// One line per certificate: what the CLI prints.
std::string ndfl2SummaryLine(const Ndfl2CertificateSummary& summary);

} // namespace velmar
