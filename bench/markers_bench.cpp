// Benchmarks of bookmarks and the marked word on the 150,000-line file: the marks of one screen, a keystroke with bookmarks set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BigFile.h"
#include "editor/core/EditorModel.h"
#include "support/ProgramEdits.h"

namespace {

using namespace vemra::editor;
namespace fs = std::filesystem;

constexpr int64_t kLines = vemra::bench::kBigFileLines;
constexpr int64_t kScreen = 40;  // lines a redraw shows

using vemra::bench::bigFile;

// The occurrences of the marked word a redraw of one screen in the middle looks for.
void BM_MarkedWordOfOneScreen(benchmark::State& state) {
    EditorModel model;
    vemra::test::openFile(model.document(), bigFile());
    model.document().append("begin");
    model.setSelection({Line(model.document().lineCount() - 1), Byte(0)}, {Line(model.document().lineCount() - 1), Byte(0)});
    model.execute(Command::ToggleMarkupWord);
    size_t found = 0;
    for (auto _ : state) {
        for (int64_t l = kLines / 2; l < kLines / 2 + kScreen; ++l)
            found += model.wordMarkup().matchesIn(model.document().lineText(Line(l))).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_MarkedWordOfOneScreen)->Unit(benchmark::kMicrosecond);

// The drawn part of a 5 MB line of one word, and of one of Pascal statements.
void BM_MarkedWordOnALongLine(benchmark::State& state, bool code) {
    std::string line;
    if (code) {
        while (line.size() < 5u * 1024 * 1024) line += "begin x := (x + 1) * 2; writeln('abc', y[3]); {c} end; ";
    } else {
        line.assign(5u * 1024 * 1024, 'x');
    }
    EditorModel model;
    vemra::test::openText(model.document(), "x\n");
    model.execute(Command::ToggleMarkupWord);
    const Byte from(static_cast<int64_t>(line.size() / 2));
    size_t found = 0;
    for (auto _ : state) found += model.wordMarkup().matchesIn(line, from, from + 200).size();
    benchmark::DoNotOptimize(found);
}
BENCHMARK_CAPTURE(BM_MarkedWordOnALongLine, word, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MarkedWordOnALongLine, code, true)->Unit(benchmark::kMicrosecond);

// A line break typed near the top with all ten bookmarks set further down:
// each bookmark follows its line.
void BM_KeystrokeWithBookmarks(benchmark::State& state) {
    EditorModel model;
    vemra::test::openFile(model.document(), bigFile());
    for (int n = 0; n < 10; ++n) {
        const Position p{Line(kLines / 10 * n + 100), Byte(0)};
        model.setSelection(p, p);
        model.execute(static_cast<Command>(static_cast<int>(Command::SetMarker0) + n));
    }
    model.setSelection({Line(10), Byte(0)}, {Line(10), Byte(0)});
    for (auto _ : state) {
        model.execute(Command::LineBreak);
        model.execute(Command::DeleteLastChar);
    }
    benchmark::DoNotOptimize(model.bookmarks().line(9));
}
BENCHMARK(BM_KeystrokeWithBookmarks)->Unit(benchmark::kMicrosecond);

}  // namespace
