// The whole-return check of a return of 1,000 13% sources, as every Check,
// Export, Preview and Print runs it: the rules, the computation of a copy and
// whether every value fits the paper blank. Goal: under 0.5 s, so the
// commands never feel slow.
#include "BenchReturns.h"

#include "check/DeclarationCheck.h"

#include <benchmark/benchmark.h>

using namespace velmar;

namespace {

// Every rule of the check, as if each message were skipped: the longest run.
void BM_WholeReturnCheck(benchmark::State& state) {
    auto d = bench::makeReturnWithSources(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindAllProblems(*d));
}

} // namespace

BENCHMARK(BM_WholeReturnCheck)->Arg(1000)->Unit(benchmark::kMillisecond);
