// The window's background check: from the last keystroke to the marks of a 200-line program, and what a keystroke costs while a check runs.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BigFile.h"
#include "SchoolProgram.h"
#include "ShownEditor.h"
#include "app/LiveCheck.h"
#include "editor/view/EditorView.h"
#include "support/ProgramEdits.h"
#include "system/Session.h"

namespace {

using namespace vemra;
using namespace vemra::editor;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The big file, written by a child run (see bigFileFromChild).
const std::string& bigFile() { return vemra::bench::bigFileFromChild(); }

// A shown window with the editor above a status bar, and the check driving them.
struct Shown : vemra::bench::ShownEditor {
    Session session;
    app::LiveCheck live{session, view, bar};
    Shown() : ShownEditor(true) { session.FULLFILENAME = (fs::temp_directory_path() / "bench.pas").string(); }
    // Runs the main loop until the check's next result is shown.
    bool awaitResult() {
        const uint64_t shown = live.resultsShown();
        const auto limit = Clock::now() + std::chrono::seconds(60);
        while (live.resultsShown() == shown && Clock::now() < limit) gtk_main_iteration_do(TRUE);
        return live.resultsShown() > shown;
    }
};

double msSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A keystroke in the 200-line program, then the main loop as the window
// runs it until the marks are set: the pause, then fpc and the marks.
void BM_KeystrokeToMarks(benchmark::State& state) {
    Shown s;
    vemra::test::openText(s.view.lines(), vemra::bench::twoHundredLines());
    if (!s.awaitResult()) state.SkipWithError("no result");  // the first check learns where fpc's files are
    s.view.model().moveCaretTo(Line(199), Column(4), false);
    double afterPause = 0;
    for (auto _ : state) {
        s.view.model().typeText(" ");
        if (!s.awaitResult()) state.SkipWithError("no result");
        afterPause += msSince(s.live.lastStart(), Clock::now());
    }
    const auto& marks = s.view.compilerMarks();
    if (marks.errors() != 2) state.SkipWithError("the two mistakes were not marked");
    state.counters["pause_ms"] = static_cast<double>(app::LiveCheck::kPause.count());
    state.counters["after_pause_ms"] = afterPause / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeystrokeToMarks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One keystroke with its redraw, with the check off, and with a check
// running at every keystroke (that keystroke stops it: the compiler winds
// down on the check's own thread; what the main loop still does for it after
// the drawing is reported on its own).
void BM_Keystroke(benchmark::State& state, bool big, bool checking) {
    Shown s;
    if (big) s.view.lines().replaceAll(vemra::readLines(bigFile()), ChangeState::Unchanged);
    else vemra::test::openText(s.view.lines(), vemra::bench::twoHundredLines());
    s.live.setEnabled(checking);
    s.view.model().moveCaretTo(Line(s.view.lines().lineCount() / 2), Column(4), false);
    s.draw();
    double stopMs = 0;
    for (auto _ : state) {
        if (checking) {
            state.PauseTiming();
            s.live.checkNow();
            state.ResumeTiming();
        }
        s.view.model().typeText("x");
        s.draw();
        if (checking) {
            state.PauseTiming();
            const auto before = Clock::now();
            Shown::settle();
            stopMs += msSince(before, Clock::now());
            state.ResumeTiming();
        }
    }
    if (checking) state.counters["stop_stale_ms"] = stopMs / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_Keystroke, program_off, false, false)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_Keystroke, program_checking, false, true)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_Keystroke, big_off, true, false)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_Keystroke, big_checking, true, true)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-big-file") {
        vemra::bench::writeBigFile(argv[2]);
        return 0;
    }
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
