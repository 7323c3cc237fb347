// Finding every match in the 150,000-line file: a word ignoring case, the same word exactly, a regular expression, replacing them all, and a key typed into the search bar.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "BigFile.h"
#include "ShownEditor.h"
#include "editor/core/Document.h"
#include "editor/core/MatchCount.h"
#include "editor/core/ReplaceAll.h"
#include "editor/core/TextSearch.h"
#include "editor/view/SearchBar.h"
#include "support/ProgramEdits.h"

namespace {

using namespace vemra::editor;

using vemra::bench::bigFile;
using vemra::bench::bigFileFromChild;
using vemra::bench::ShownEditor;
using vemra::bench::writeBigFile;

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

// A key typed into the find field of the bar, in the 150,000-line file with
// the caret at its top and nothing that matches: the time until the key's
// handler returns and the window may draw again. What the bar leaves for
// idle moments (the rest of the search, the count) runs between keys, untimed.
void keystrokeInFindField(benchmark::State& state, SearchOptions options) {
    ShownEditor shown;
    // The bar is not drawn: what is timed is its handler of the key.
    SearchBar bar(shown.view, [](const std::string&) {});
    vemra::test::openFile(shown.view.lines(), bigFileFromChild());
    shown.view.refresh();
    bar.open(SearchBar::Mode::Find);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(bar.matchCaseBox()), options.matchCase);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(bar.regexBox()), options.regex);
    GtkEditable* field = GTK_EDITABLE(bar.findField());
    gtk_entry_set_text(GTK_ENTRY(field), options.regex ? "end\\d+q" : "endqz");
    ShownEditor::settle();
    bool typed = false;
    for (auto _ : state) {
        // One key: a letter added at the end, then taken away again.
        if (!typed) {
            gint at = gtk_entry_get_text_length(GTK_ENTRY(field));
            gtk_editable_insert_text(field, "j", 1, &at);
        } else {
            const gint end = gtk_entry_get_text_length(GTK_ENTRY(field));
            gtk_editable_delete_text(field, end - 1, end);
        }
        typed = !typed;
        state.PauseTiming();
        ShownEditor::settle();
        if (bar.note() != "Не найдено") {
            state.SkipWithError(("the bar shows " + bar.note()).c_str());
            break;
        }
        state.ResumeTiming();
    }
}

void BM_KeystrokeInFindFieldNoMatchIn150kLines(benchmark::State& state) { keystrokeInFindField(state, {}); }
void BM_KeystrokeInFindFieldNoMatchRegexIn150kLines(benchmark::State& state) { keystrokeInFindField(state, {.regex = true}); }

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-big-file") {
        writeBigFile(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    // The bar is a real GTK widget: its benchmarks need a display. A fixed
    // number of keys, since each leaves a search of the whole text for idle
    // moments, which is not timed and would make Google Benchmark's own
    // choice of thousands of keys take minutes.
    if (gtk_init_check(&argc, &argv)) {
        benchmark::RegisterBenchmark("BM_KeystrokeInFindFieldNoMatchIn150kLines", BM_KeystrokeInFindFieldNoMatchIn150kLines)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(100);
        benchmark::RegisterBenchmark("BM_KeystrokeInFindFieldNoMatchRegexIn150kLines",
                                     BM_KeystrokeInFindFieldNoMatchRegexIn150kLines)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(100);
    } else {
        std::fprintf(stderr, "No display: the search bar's keystroke is not measured.\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
