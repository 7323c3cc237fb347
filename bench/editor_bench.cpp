// Editor model speed: keystrokes in the middle of a 150,000-line program and on a single 5 MB line.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/core/EditorModel.h"
#include "support/ProgramEdits.h"

namespace {

using namespace vemra::editor;

// Each benchmark builds its own model and fills it before the timed loop, so what is measured is
// the editing call and not the making of the text. Two texts serve them: a program of many short
// lines, which loads the line store, and one line of 5 MB, which loads work inside a line. Edits
// are mostly left in place between iterations, so a document may grow while it is measured.
constexpr int64_t kLines = 150'000;

// Pascal-like lines of about 30 bytes.
std::string pascalText(int64_t lines) {
    // Two-byte Cyrillic letters stand in half of the shapes, so byte offsets and columns differ
    // there.
    static const char* const kShapes[] = {
        "  for i := 1 to n do begin\n", "    sum := sum + a[i] * k;\n",     "    writeln('Сумма: ', sum);\n",
        "  end; { цикл по массиву }\n", "  if (x > 0) and (y < 10) then\n", "    readln(x); // ввод числа\n",
    };
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 30);
    for (int64_t i = 0; i < lines; ++i) text += kShapes[i % 6];
    return text;
}

// The repeated piece is 19 bytes but 18 characters, since the escapes spell one two-byte letter.
// 263,158 pieces give 5,000,002 bytes with no line break. A byte position must not fall between
// the letter's two bytes, which is offset 6 of a piece.
std::string bigLine() {
    std::string line;
    line.reserve(5'100'000);
    while (line.size() < 5'000'000) line += "x := \xD0\xB6 + (y * 2); ";
    return line;
}

void middleOfProgram(EditorModel& m) {
    vemra::test::openText(m.document(), pascalText(kLines));
    m.moveCaretTo(Line(kLines / 2), Column(12), false);
}

void BM_TypeCharInMiddleOf150kLines(benchmark::State& state) {
    EditorModel m;
    middleOfProgram(m);
    for (auto _ : state) m.typeText("x");
}
BENCHMARK(BM_TypeCharInMiddleOf150kLines);

void BM_EnterInMiddleOf150kLines(benchmark::State& state) {
    EditorModel m;
    middleOfProgram(m);
    // Nothing joins the lines again, so the document gains a line with each iteration.
    for (auto _ : state) m.execute(Command::LineBreak);
}
BENCHMARK(BM_EnterInMiddleOf150kLines);

void BM_EnterThenBackspaceInMiddleOf150kLines(benchmark::State& state) {
    EditorModel m;
    middleOfProgram(m);
    for (auto _ : state) {
        m.execute(Command::LineBreak);
        m.execute(Command::DeleteLastChar);
    }
}
BENCHMARK(BM_EnterThenBackspaceInMiddleOf150kLines);

// The worst case for the line store: inserted lines alternate between the two
// ends, so the gap travels through the whole document every time.
void BM_ProgramInsertFarApartIn150kLines(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), pascalText(kLines));
    int64_t i = 0;
    for (auto _ : state) {
        const int64_t at = (i++ % 2) ? 10 : m.document().lineCount() - 10;
        m.document().insert(Line(at), "  writeln('inserted');");
    }
}
BENCHMARK(BM_ProgramInsertFarApartIn150kLines);

void BM_LoadText150kLines(benchmark::State& state) {
    const std::string text = pascalText(kLines);
    EditorModel m;
    // The model is reused, so every load after the first also replaces the text of the one before.
    for (auto _ : state) vemra::test::openText(m.document(), text);
}
BENCHMARK(BM_LoadText150kLines)->Unit(benchmark::kMillisecond);

void BM_BigLineTypeCharInMiddle(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), bigLine());
    // Equal ends place a caret with nothing selected. 2,500,000 is 18 past a multiple of 19, so it
    // falls before a piece's last space and splits no letter.
    m.setSelection({Line(0), Byte(2'500'000)}, {Line(0), Byte(2'500'000)});
    for (auto _ : state) m.typeText("a");
}
BENCHMARK(BM_BigLineTypeCharInMiddle)->Unit(benchmark::kMicrosecond);

void BM_BigLineMoveRightAndLeft(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), bigLine());
    m.setSelection({Line(0), Byte(2'500'000)}, {Line(0), Byte(2'500'000)});
    for (auto _ : state) {
        m.execute(Command::Right);
        m.execute(Command::WordRight);
        m.execute(Command::WordLeft);
        m.execute(Command::Left);
    }
}
BENCHMARK(BM_BigLineMoveRightAndLeft);

void BM_BigLineSelectWordsAndChars(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), bigLine());
    // The selection is not collapsed between iterations, so it keeps extending from here; starting
    // at 1,000,000 leaves about 4,000,000 bytes to cross.
    m.setSelection({Line(0), Byte(1'000'000)}, {Line(0), Byte(1'000'000)});
    for (auto _ : state) {
        m.execute(Command::SelWordRight);
        m.execute(Command::SelRight);
        benchmark::DoNotOptimize(m.hasSelection());
    }
}
BENCHMARK(BM_BigLineSelectWordsAndChars);

void BM_BigLineSelectAllAndCopy(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), bigLine());
    for (auto _ : state) {
        m.selectAll();
        benchmark::DoNotOptimize(m.copy());
    }
}
BENCHMARK(BM_BigLineSelectAllAndCopy)->Unit(benchmark::kMillisecond);

// What the view asks after each keystroke to draw the caret: its display column.
void BM_BigLineCaretColumnInMiddle(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), bigLine());
    m.setSelection({Line(0), Byte(2'500'000)}, {Line(0), Byte(2'500'000)});
    // With one column per character, byte 2,500,000 is column 2,368,421: 131,578 pieces of 18
    // characters, and 17 more.
    for (auto _ : state) benchmark::DoNotOptimize(m.caretColumn());
}
BENCHMARK(BM_BigLineCaretColumnInMiddle)->Unit(benchmark::kMicrosecond);

void BM_BigLineEnterAndUndo(benchmark::State& state) {
    EditorModel m;
    vemra::test::openText(m.document(), bigLine());
    m.setSelection({Line(0), Byte(2'500'000)}, {Line(0), Byte(2'500'000)});
    for (auto _ : state) {
        m.execute(Command::LineBreak);
        // Undoing the break makes the line whole again, so every iteration splits the same 5 MB;
        // the time covers both steps.
        m.undo();
    }
}
BENCHMARK(BM_BigLineEnterAndUndo)->Unit(benchmark::kMicrosecond);

}  // namespace
