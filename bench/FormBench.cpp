// Laying out the paper form from the XML text: the part of "velmar-cli pdf"
// that is ours before Qt draws the pages (the whole command is measured with
// the Release velmar-cli; goal under 500 ms for the 1,000-source return), and
// the refusal of a file that asks for far more pages than the form can have
// (goal under a second).
#include "BenchReturns.h"

#include "export/ExportDeclarationXml.h"
#include "form/FormLayout.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace velmar;

namespace {

class FailOnMessage : public ExportReporter {
public:
    void message(const std::string& text) override { throw std::runtime_error(text); }
};

void BM_FormLayout(benchmark::State& state) {
    auto d = bench::makeReturnWithSources(static_cast<int>(state.range(0)));
    FailOnMessage reporter;
    const std::string text = ExportDeclarationXml({}, *d, kExportText, reporter);
    int pages = 0;
    for (auto _ : state) {
        const form::FormLayout layout(text);
        pages = 0;
        layout.forEachPage([&pages](const form::FormPage& page) {
            ++pages;
            benchmark::DoNotOptimize(page.cells.data());
        });
    }
    state.counters["pages"] = pages;
}

// A hostile file of 1.7 MB: 100,000 empty tax-base sections, a page each.
void BM_FormPageBombRefused(benchmark::State& state) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Файл><Документ КНД=\"1151020\"><НДФЛ3>";
    for (int i = 0; i < 100000; ++i)
        text += "<НалБаза/>";
    text += "</НДФЛ3></Документ></Файл>";
    for (auto _ : state) {
        try {
            form::FormLayout layout(text);
            state.SkipWithError("the page bomb was accepted");
        } catch (const form::FormError&) {
        }
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

} // namespace

BENCHMARK(BM_FormLayout)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormPageBombRefused)->Unit(benchmark::kMillisecond);
