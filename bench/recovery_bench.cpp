// The running recovery copy: a keystroke with and without it, and what a copy of the 150,000-line file costs the main loop and its thread.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BigFile.h"
#include "SchoolProgram.h"
#include "ShownEditor.h"
#include "app/ContinuousRecovery.h"
#include "editor/view/EditorView.h"
#include "support/ProgramEdits.h"
#include "system/Session.h"

namespace {

using namespace vemra;
using namespace vemra::editor;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string& bigFile() { return vemra::bench::bigFileFromChild(); }

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// A shown editor whose text belongs to a file, with the copy kept or not.
struct Shown : vemra::bench::ShownEditor {
    Session session;
    std::unique_ptr<app::ContinuousRecovery> recovery;
    Shown(bool big, bool keeping) {
        session.FULLFILENAME = big ? bigFile() : (fs::temp_directory_path() / "bench.pas").string();
        if (big) view.lines().replaceAll(vemra::readLines(bigFile()), ChangeState::Unchanged);
        else vemra::test::openText(view.lines(), vemra::bench::twoHundredLines());
        if (keeping) recovery = std::make_unique<app::ContinuousRecovery>(session, view.lines());
        view.model().moveCaretTo(Line(view.lines().lineCount() / 2), Column(4), false);
        draw();
    }
};

// One keystroke with its redraw. With the copy kept, the keystroke only
// notes its time (the copy waits for a pause in typing).
void BM_Keystroke(benchmark::State& state, bool big, bool keeping) {
    Shown s(big, keeping);
    for (auto _ : state) {
        s.view.model().typeText("x");
        s.draw();
    }
}
BENCHMARK_CAPTURE(BM_Keystroke, program_without_copy, false, false)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_Keystroke, program_with_copy, false, true)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_Keystroke, big_without_copy, true, false)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_Keystroke, big_with_copy, true, true)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The copy of the 150,000-line file after a pause: the time is what the
// main loop spends (taking the text and handing it over); `thread_ms` is the
// writer's share on its own thread (comparing with the file, writing the
// copy and renaming it), which the main loop never waits for.
void BM_CopyOfBigFile(benchmark::State& state) {
    Shown s(true, true);
    double threadMs = 0;
    for (auto _ : state) {
        s.view.model().typeText("x");
        s.recovery->copyNow();
        state.PauseTiming();
        const auto handed = Clock::now();
        s.recovery->flush();
        threadMs += msSince(handed);
        state.ResumeTiming();
    }
    if (s.recovery->copiesWritten() == 0) state.SkipWithError("no copy written");
    state.counters["thread_ms"] = threadMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CopyOfBigFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-big-file") {
        vemra::bench::writeBigFile(argv[2]);
        return 0;
    }
    // Copies go to a folder of the benchmark's own.
    const fs::path data = fs::temp_directory_path() / ("vemra-recovery-bench-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return 0;
}
