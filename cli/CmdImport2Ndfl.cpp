// velmar-cli import-2ndfl OUT.vx5 FILE.xml [FILE.xml ...] [--into RETURN]:
// the employers' income certificates into a new return or into an existing
// one. Every file is read before anything is planned, and the return is saved
// once, through the safe save, so a refused run leaves OUT as it was.
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "dicts/DictError.h"
#include "dicts/DictionaryFiles.h"
#include "dicts/IncomeDict.h"
#include "dicts/Oksm.h"
#include "import/Ndfl2Import.h"

#include <iostream>
#include <memory>

namespace velmar::cli {
namespace {

// The citizenship's name from the country classifier beside the program. A
// file that cannot be read leaves the name empty, as the window does; the
// import itself does not depend on it.
Ndfl2ImportOptions importOptions() {
    Ndfl2ImportOptions options;
    const auto path = programDictionary(kOksmFile);
    if (!path)
        return options;
    try {
        auto countries = std::make_shared<const std::vector<CodeName>>(loadOksm(*path));
        options.countryName = [countries](std::string_view code) {
            const auto row = findRowByCode(*countries, code);
            return row ? (*countries)[*row].name : std::string();
        };
    } catch (const DictError& e) {
        std::cerr << "Страны не названы: " << e.what() << "\n";
    }
    return options;
}

int runImport2Ndfl(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args, {}, {"--into"});
    if (parsed.positional.size() < 2)
        throw UsageError("output file and at least one certificate file expected");
    std::unique_ptr<mTDeclaration> into;
    if (parsed.has("--into"))
        into = loadReturn(parsed.value("--into"));

    std::vector<Ndfl2File> files;
    for (size_t i = 1; i < parsed.positional.size(); ++i)
        files.push_back(readNdfl2File(parsed.positional[i]));
    const IncomeDict dict = IncomeDict::loadBuiltIn();
    const Ndfl2ImportPlan plan = planNdfl2Import(files, into.get(), dict, importOptions());

    const auto result = plan.finish();
    result->SaveToFile(parsed.positional[0]);

    for (const auto& certificate : plan.certificates) {
        std::cout << ndfl2SummaryLine(certificate) << "\n";
        for (const auto& note : certificate.notes)
            std::cout << "  " << note << "\n";
    }
    // Without a person to ask, what the return already holds stays.
    for (const auto& choice : plan.personChoices)
        std::cout << choice.caption << ": в декларации \"" << choice.inReturn << "\", в справке \""
                  << choice.inCertificate << "\"; оставлено значение декларации\n";
    for (const auto& other : plan.otherPeople)
        std::cout << "Пропущена справка другого лица: " << other << "\n";
    return 0;
}

Registrar registrar({"import-2ndfl", "import-2ndfl OUT.vx5 FILE.xml [FILE.xml ...] [--into RETURN]",
                     "import employers' 2-НДФЛ certificates (format 5.04) into a new return or, with --into, "
                     "into RETURN, and save the result as OUT.vx5",
                     runImport2Ndfl});

} // namespace
} // namespace velmar::cli
