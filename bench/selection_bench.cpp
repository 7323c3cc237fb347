// Column selection speed: copying, cutting and pasting a block that spans 10,000 lines of Pascal with Cyrillic text.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/core/EditorModel.h"
#include "support/ProgramEdits.h"

namespace {

using namespace vemra::editor;

constexpr int64_t kLines = 10'000;

std::string pascalText() {
    static const char* const kShapes[] = {
        "  for i := 1 to n do begin\n", "    sum := sum + a[i] * k;\n",     "    writeln('Сумма: ', sum);\n",
        "  end; { цикл по массиву }\n", "\tif (x > 0) and (y < 10) then\n", "    readln(x); // ввод числа\n",
    };
    std::string text;
    for (int64_t i = 0; i < kLines; ++i) text += kShapes[i % 6];
    return text;
}

// Columns 4 to 24 of every line selected as a block, the caret at its bottom right.
void selectBlock(EditorModel& m) {
    m.execute(Command::ColumnSelect);
    m.moveCaretTo(Line(0), Column(4), false);
    m.moveCaretTo(Line(kLines - 1), Column(24), true);
}

void BM_ColumnCopy10kLines(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), pascalText());
    selectBlock(m);
    for (auto _ : state) benchmark::DoNotOptimize(m.copy());
}
BENCHMARK(BM_ColumnCopy10kLines)->Unit(benchmark::kMillisecond);

// A cut and its undo: every line of the block is one replacement kept for undo.
void BM_ColumnCutAndUndo10kLines(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), pascalText());
    selectBlock(m);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.cut());
        m.undo();
    }
}
BENCHMARK(BM_ColumnCutAndUndo10kLines)->Unit(benchmark::kMillisecond);

void BM_ColumnPasteAndUndo10kLines(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), pascalText());
    selectBlock(m);
    const std::string block = m.copy();
    m.moveCaretTo(Line(0), Column(0), false);
    for (auto _ : state) {
        m.paste(block, SelectionMode::Column);
        m.undo();
    }
}
BENCHMARK(BM_ColumnPasteAndUndo10kLines)->Unit(benchmark::kMillisecond);

}  // namespace
