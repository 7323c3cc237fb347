// Folding speed on the 150,000-line file: fold every region, unfold them all, and a keystroke with folds present.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BigFile.h"
#include "editor/core/EditorModel.h"
#include "support/ProgramEdits.h"

namespace {

namespace fs = std::filesystem;
using namespace vemra::editor;

using vemra::bench::bigFile;

// Level 1 folds every region: the whole file is scanned for them, from a
// freshly loaded text (nothing scanned yet) each time.
void BM_FoldAllRegionsOf150kLines(benchmark::State& state) {
    EditorModel m;
    for (auto _ : state) {
        state.PauseTiming();
        vemra::test::openFile(m.document(), bigFile());
        state.ResumeTiming();
        m.execute(Command::FoldLevel1);
    }
    state.counters["folds"] = static_cast<double>(m.folds().folds().size());
}
BENCHMARK(BM_FoldAllRegionsOf150kLines)->Unit(benchmark::kMillisecond);

void BM_UnfoldAllOf150kLines(benchmark::State& state) {
    EditorModel m;
    vemra::test::openFile(m.document(), bigFile());
    for (auto _ : state) {
        state.PauseTiming();
        m.execute(Command::FoldLevel1);
        state.ResumeTiming();
        m.execute(Command::FoldLevel0);
    }
}
// Each timed unfold takes microseconds against half a millisecond of untimed
// folding, which would keep the library's own timing loop going for a minute.
BENCHMARK(BM_UnfoldAllOf150kLines)->Unit(benchmark::kMillisecond)->Iterations(200);

// A keystroke in the middle of the file with every region folded: the model's
// part of it (the drawing then rescans at most a checkpoint's lines).
void BM_TypeCharWithFoldsIn150kLines(benchmark::State& state) {
    EditorModel m;
    vemra::test::openFile(m.document(), bigFile());
    m.execute(Command::FoldLevel2);
    // A shown line in the middle that heads no fold: typing there is the common case.
    int64_t row = m.rowCount() / 2;
    while (m.folds().at(m.lineAtRow(row))) ++row;
    m.moveCaretTo(m.lineAtRow(row), Column(0), false);
    for (auto _ : state) {
        m.typeText("x");
        benchmark::DoNotOptimize(m.foldRegions().markOf(m.caret().line));
    }
    state.counters["folds"] = static_cast<double>(m.folds().folds().size());
}
BENCHMARK(BM_TypeCharWithFoldsIn150kLines)->Unit(benchmark::kMicrosecond);

}  // namespace
