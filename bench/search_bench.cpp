// Finding every match in the 150,000-line file: a word ignoring case, the same word exactly, a regular expression, and replacing them all.
#include <benchmark/benchmark.h>

#include <string>

#include "BigFile.h"
#include "editor/core/Document.h"
#include "editor/core/MatchCount.h"
#include "editor/core/ReplaceAll.h"
#include "editor/core/TextSearch.h"
#include "support/ProgramEdits.h"

namespace {

using namespace vemra::editor;

using vemra::bench::bigFile;

// Counts every match of the whole text, as the search bar does in its idle slices.
void countAll(benchmark::State& state, const char* pattern, SearchOptions options) {
    Document doc;
    vemra::test::openFile(doc, bigFile());
    TextSearch search;
    search.setPattern(pattern, options);
    MatchCount count;
    for (auto _ : state) {
        count.start(std::nullopt);
        count.countAll(doc, search);
        benchmark::DoNotOptimize(count.total());
    }
    state.counters["matches"] = static_cast<double>(count.total());
}

void BM_FindWordIgnoringCaseIn150kLines(benchmark::State& state) { countAll(state, "result", {}); }
BENCHMARK(BM_FindWordIgnoringCaseIn150kLines)->Unit(benchmark::kMillisecond);

void BM_FindCyrillicWordIgnoringCaseIn150kLines(benchmark::State& state) { countAll(state, "сумма", {}); }
BENCHMARK(BM_FindCyrillicWordIgnoringCaseIn150kLines)->Unit(benchmark::kMillisecond);

void BM_FindWholeWordExactlyIn150kLines(benchmark::State& state) {
    countAll(state, "Result", {.matchCase = true, .wholeWord = true});
}
BENCHMARK(BM_FindWholeWordExactlyIn150kLines)->Unit(benchmark::kMillisecond);

void BM_FindRegexIn150kLines(benchmark::State& state) { countAll(state, "inc\\(\\w+\\)", {.regex = true}); }
BENCHMARK(BM_FindRegexIn150kLines)->Unit(benchmark::kMillisecond);

// F3 from the top when the only match is on the last line: the longest single step.
void BM_NextMatchAcross150kLines(benchmark::State& state) {
    Document doc;
    vemra::test::openFile(doc, bigFile());
    vemra::test::replaceLine(doc, doc.endLine() - 1, "needle");
    TextSearch search;
    search.setPattern("needle", {});
    for (auto _ : state) benchmark::DoNotOptimize(search.next(doc, {}, true));
}
BENCHMARK(BM_NextMatchAcross150kLines)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllIn150kLines(benchmark::State& state) {
    Document doc;
    TextSearch search;
    search.setPattern("result", {.wholeWord = true});
    int64_t replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vemra::test::openFile(doc, bigFile());
        state.ResumeTiming();
        replaced = replaceAll(doc, search, "outcome");
    }
    state.counters["replaced"] = static_cast<double>(replaced);
}
BENCHMARK(BM_ReplaceAllIn150kLines)->Unit(benchmark::kMillisecond);

}  // namespace
