#include "fuzz/FuzzBodies.h"

#include "check/DeclarationCheck.h"
#include "compute/ComputeOnCopy.h"
#include "dicts/CurrencyRates.h"
#include "dicts/DictError.h"
#include "dicts/IncomeDict.h"
#include "dicts/InspectionNumbers.h"
#include "dicts/Oksm.h"
#include "dicts/Okved.h"
#include "dicts/Soun.h"
#include "export/ExportDeclarationXml.h"
#include "form/FormLayout.h"
#include "import/Ndfl2Import.h"
#include "import/BrokerImport.h"
#include "model/Json.h"
#include "model/RecordWalk.h"

#include <cstdlib>
#include <string_view>

namespace velmar::fuzz {

namespace {

std::string_view bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void require(bool promise) {
    if (!promise)
        std::abort();
}

class SilentReporter : public ExportReporter {
public:
    void message(const std::string&) override {}
};

class SkipAll : public CheckQuestions {
public:
    int ask(const CheckFinding&) override { return kCheckAnswerSkipAll; }
};

// A dictionary reader may refuse its input only with its own error.
template <class Read>
void dictionary(const uint8_t* data, size_t size, Read read) {
    try {
        read(bytes(data, size));
    } catch (const DictError&) {
    }
}

} // namespace

void json(const uint8_t* data, size_t size) {
    std::unique_ptr<mTDeclaration> declaration;
    try {
        declaration = DeclarationFromJsonText(std::string(bytes(data, size)));
    } catch (const JsonError&) {
        return;
    }
    // The computation works on a copy and leaves the return as it was; it may
    // refuse, but only by its own error.
    const mTDeclaration before(*declaration);
    const ComputedCopy computed = ComputeOnCopy(*declaration);
    require(EqualRecords(before, *declaration));
    if (!computed.refused()) {
        const ComputedCopy again = ComputeOnCopy(*declaration);
        require(!again.refused() && again.result == computed.result && again.svod == computed.svod);
    }
    // The export gives a document or its "ERROR", never a crash.
    SilentReporter reporter;
    const std::string text = ExportDeclarationXml({}, *declaration, kExportText, reporter);
    static const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    require(text == kExportError || text.compare(0, kDeclaration.size(), kDeclaration) == 0);
    SkipAll questions;
    RunDeclarationCheck(*declaration, questions);
    FindAllProblems(*declaration);
    require(EqualRecords(before, *declaration));
    // What reads back as JSON reads again to the same return.
    const auto printed = DeclarationToJson(*declaration).dump();
    require(EqualRecords(*DeclarationFromJsonText(printed), *declaration));
}

void soun(const uint8_t* data, size_t size) {
    dictionary(data, size, [](std::string_view dbf) { readSounOffices(dbf, "soun1.dbf"); });
}

void oksm(const uint8_t* data, size_t size) {
    dictionary(data, size, [](std::string_view xml) { parseOksm(xml, "Oksm.xml"); });
}

void okved(const uint8_t* data, size_t size) {
    dictionary(data, size, [](std::string_view xml) { parseOkved(xml, "Sp_OKVED2.xml"); });
}

void currencyRates(const uint8_t* data, size_t size) {
    dictionary(data, size, [](std::string_view xml) { parseCurrencyRates(xml, "CurrencyRates.xml"); });
}

void inspectionNumbers(const uint8_t* data, size_t size) {
    dictionary(data, size, [](std::string_view xml) { parseInspectionDirectory(xml, "InspectionNumbers.xml"); });
}

void incomeCodes(const uint8_t* data, size_t size) {
    dictionary(data, size, [](std::string_view xml) { IncomeDict::parse(xml, "codes.xml"); });
}

void form(const uint8_t* data, size_t size) {
    // Refused only with the form's own error; every page it counted is laid out.
    try {
        const velmar::form::FormLayout layout(bytes(data, size));
        int pages = 0;
        layout.forEachPage([&pages](const velmar::form::FormPage&) { ++pages; });
        require(pages == layout.pageCount() && pages <= velmar::form::kMaxFormPages);
    } catch (const velmar::form::FormError&) {
    }
}

void ndfl2(const uint8_t* data, size_t size) {
    Ndfl2File file;
    try {
        file = readNdfl2(bytes(data, size), "NO_NDFL2_fuzz.xml");
    } catch (const Ndfl2Error&) {
        return;
    }
    require(!file.certificates.empty() && file.certificates.size() <= kMaxNdfl2Certificates);
    static const IncomeDict dict = IncomeDict::loadBuiltIn();
    std::unique_ptr<mTDeclaration> imported;
    try {
        imported = planNdfl2Import({file}, nullptr, dict).finish();
    } catch (const Ndfl2Error&) {
        return;
    }
    // Importing the same file again into what it made changes nothing.
    const auto again = planNdfl2Import({file}, imported.get(), dict);
    require(again.changesNothing() && EqualRecords(*again.finish(), *imported));
    // What came in reads back as JSON to the same return.
    require(EqualRecords(*DeclarationFromJsonText(DeclarationToJson(*imported).dump()), *imported));
}

void brokerStatement(const uint8_t* data, size_t size) {
    BrokerStatement statement;
    try {
        statement = ReadBrokerStatement(bytes(data, size), "statement.csv");
    } catch (const EBrokerStatement&) {
        return;
    }
    for (const BrokerPayment& p : statement.payments)
        require(p.amount > Currency() && p.taxWithheld >= Currency() && p.currencyCode.size() == 3 && p.line > 0);
    static const IncomeDict incomes = IncomeDict::loadBuiltIn();
    mTDeclaration declaration;
    const BrokerImportPlan plan = PlanBrokerImport(declaration, {statement}, nullptr, incomes);
    require(plan.records.size() + plan.duplicates == statement.payments.size());
    const BrokerPreview preview = PreviewBrokerImport(declaration, plan);
    require(preview.rows.size() == plan.records.size());
    for (const BrokerPreviewRow& row : preview.rows)
        require(row.taxCredited <= row.russianTax);
    ApplyBrokerImport(declaration, plan);
    require(declaration.CurrencyIncomes.Count() == plan.records.size());
}

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"json", json},   {"soun", soun},
        {"oksm", oksm},   {"okved", okved},
        {"rates", currencyRates}, {"inspections", inspectionNumbers},
        {"incomes", incomeCodes}, {"form", form}, {"ndfl2", ndfl2},
        {"broker", brokerStatement},
    };
    return all;
}

} // namespace velmar::fuzz
