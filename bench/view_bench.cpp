// Benchmarks of the editor widget on real Pascal: opening and drawing a large file, one keystroke with its
// redraw, and opening, typing, moving and selecting on a single 5 MB line. Memory is reported as counters.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/view/EditorView.h"
#include "BigFile.h"
#include "ShownEditor.h"
#include "support/ProgramEdits.h"
#include "system/TextFile.h"

namespace {

using namespace vemra::editor;
namespace fs = std::filesystem;

constexpr int64_t kLines = vemra::bench::kBigFileLines;

using vemra::bench::writeBigFile;

// The big file, written by a child run (see bigFileFromChild).
const std::string& bigFile() { return vemra::bench::bigFileFromChild(); }

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Peak resident memory since the last resetPeak(), in kB.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

// Starts the peak over from the present resident size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A file of one 5 MB line: one endless word, or Pascal statements that make
// about a million coloured tokens.
std::string longLineFile(bool code) {
    const std::string p = (fs::temp_directory_path() / (code ? "vemra-bench-5mb-code.pas" : "vemra-bench-5mb-word.pas")).string();
    if (fs::exists(p)) return p;
    constexpr size_t kSize = 5 * 1024 * 1024;
    std::string line;
    line.reserve(kSize + 64);
    if (code) {
        while (line.size() < kSize) line += "begin x := (x + 1) * 2; writeln('abc', y[3]); {c} end; ";
        line.resize(kSize);
    } else {
        line.assign(kSize, 'a');
    }
    std::ofstream(p, std::ios::binary) << line << '\n';
    return p;
}

using Shown = vemra::bench::ShownEditor;

// Opening as the program does: read the whole file, then replace the text in
// one undo step.
// As the program opens a file: its bytes handed over whole, not split into lines first.
void open(EditorView& view, const std::string& path) {
    view.lines().replaceAllText(vemra::readFileBytes(path), ChangeState::Unchanged, std::nullopt);
}

void BM_OpenAndDrawFirstScreen(benchmark::State& state) {
    const std::string& path = bigFile();
    Shown s;
    for (auto _ : state) {
        open(s.view, path);
        s.draw();
    }
}
BENCHMARK(BM_OpenAndDrawFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident memory that one opened and drawn file adds to an empty editor,
// against the file's size.
void BM_MemoryOfAnOpenFile(benchmark::State& state) {
    const std::string& path = bigFile();
    Shown s;
    const long before = residentKb();
    for (auto _ : state) {
        open(s.view, path);
        s.draw();
    }
    const double extra = (residentKb() - before) / 1024.0;
    const double file = fs::file_size(path) / 1048576.0;
    state.counters["extra_rss_MB"] = extra;
    state.counters["file_MB"] = file;
    state.counters["ratio"] = extra / file;
}
BENCHMARK(BM_MemoryOfAnOpenFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening a file of one 5 MB line and drawing the first screen, with the
// peak memory it takes over the empty editor, against the file's size.
void BM_OpenLongLineAndDrawFirstScreen(benchmark::State& state, bool code) {
    const std::string path = longLineFile(code);
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Shown s;
            // Freed memory the heap still holds would be reused unseen.
            malloc_trim(0);
            const long before = residentKb();
            resetPeak();
            state.ResumeTiming();
            vemra::test::openFile(s.view.lines(), path);
            s.draw();
            Shown::settle();
            state.PauseTiming();
            peak = std::max(peak, peakKb() - before);
        }
        state.ResumeTiming();
    }
    const double file = fs::file_size(path) / 1048576.0;
    state.counters["peak_extra_MB"] = peak / 1024.0;
    state.counters["ratio"] = peak / 1024.0 / file;
}
BENCHMARK_CAPTURE(BM_OpenLongLineAndDrawFirstScreen, word, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_OpenLongLineAndDrawFirstScreen, code, true)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeInTheMiddle_Model(benchmark::State& state) {
    Shown s;
    open(s.view, bigFile());
    s.view.model().moveCaretTo(Line(kLines / 2), Column(4), false);
    s.draw();
    std::vector<StyleRun> runs;
    for (auto _ : state) {
        s.view.model().typeText("x");
        // What a redraw will ask of the highlighter for the edited line.
        s.view.core().highlighter().runs(s.view.model().caret().line, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_KeystrokeInTheMiddle_Model)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInTheMiddle_Redraw(benchmark::State& state) {
    Shown s;
    open(s.view, bigFile());
    s.view.model().moveCaretTo(Line(kLines / 2), Column(4), false);
    for (auto _ : state) {
        s.view.model().typeText("x");
        s.draw();
    }
}
BENCHMARK(BM_KeystrokeInTheMiddle_Redraw)->Unit(benchmark::kMillisecond);

void BM_LongLine(benchmark::State& state, const char* what) {
    Shown s;
    vemra::test::openText(s.view.lines(), std::string(5 * 1024 * 1024, 'a') + "\n");
    s.view.model().moveCaretTo(Line(0), Column(2500000), false);
    s.draw();
    const std::string action = what;
    for (auto _ : state) {
        if (action == "type") s.view.model().typeText("x");
        if (action == "move") s.view.model().execute(Command::Right);
        if (action == "select") s.view.model().execute(Command::SelRight);
        s.draw();
    }
}
BENCHMARK_CAPTURE(BM_LongLine, type, "type")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, move, "move")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongLine, select, "select")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-big-file") {
        writeBigFile(argv[2]);
        return 0;
    }
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
