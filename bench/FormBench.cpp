// Laying out the paper form of a return of 1,000 13% sources from its XML
// text: the part of "velmar-cli pdf" that is ours before Qt draws the pages
// (the whole command is measured with the Release velmar-cli; goal under
// 500 ms for everything).
#include "BenchReturns.h"

#include "export/ExportDeclarationXml.h"
#include "platform/form/FormLayout.h"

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
    size_t pages = 0;
    for (auto _ : state) {
        const form::FormDocument document = form::LayoutForm(text);
        pages = document.pages.size();
        benchmark::DoNotOptimize(document.pages.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
}

} // namespace

BENCHMARK(BM_FormLayout)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
