// The whole paper form drawn into a PDF file: the largest return whose form
// fits the 999 pages of the blank. Goals: under 3 s, peak memory under 300 MB
// (the "peak_MB" counter: the process's resident peak after the runs).
#include "BenchReturns.h"

#include "export/ExportDeclarationXml.h"
#include "form/FormLayout.h"
#include "render/FormRenderer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>

using namespace velmar;

namespace {

class FailOnMessage : public ExportReporter {
public:
    void message(const std::string& text) override { throw std::runtime_error(text); }
};

QGuiApplication& application() {
    static int argc = 3;
    static char name[] = "velmar_bench", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

std::string returnText(int sources) {
    auto d = bench::makeReturnWithSources(sources);
    FailOnMessage reporter;
    return ExportDeclarationXml({}, *d, kExportText, reporter);
}

// The most sources whose form still has at most 999 pages: sheet А takes
// three sources a page, the rest of the form does not grow with them.
int largestFitting() {
    const int base = form::FormLayout(returnText(3)).pageCount() - 1;
    return 3 * (form::kMaxFormPages - base);
}

void BM_FormPdfLargest(benchmark::State& state) {
    application();
    static const int sources = largestFitting();
    const std::string text = returnText(sources);
    if (form::FormLayout(text).pageCount() != form::kMaxFormPages)
        state.SkipWithError("the largest return does not fill the 999 pages");
    const QString path = QDir::tempPath() + QStringLiteral("/velmar-bench-form-%1.pdf").arg(::getpid());
    int pages = 0;
    for (auto _ : state) {
        const form::FormLayout layout(text);
        pages = layout.pageCount();
        WriteFormPdf(layout, path);
    }
    QFile::remove(path);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sources"] = sources;
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_FormPdfLargest)->Unit(benchmark::kMillisecond)->Iterations(1);
