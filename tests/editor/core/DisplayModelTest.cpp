// What each row shows, decided without any toolkit: text as drawn, colours, selection, finds, marks, gutter, folds.
#include "editor/core/DisplayModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTesting.h"
#include "editor/core/ShownText.h"
#include "editor/core/Utf8.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using test::press;
using test::pressTimes;

constexpr Modifiers kShiftAlt = Modifiers::Shift | Modifiers::Alt;

class DisplayModelTest : public testing::Test {
protected:
    // Loads the text as a file's, the caret at its start.
    void load(const std::string& text) {
        vemra::test::openText(core_.document(), text);
        core_.model().setSelection({}, {});
    }
    std::vector<DisplayRow> rows(int64_t count = 30, int64_t firstColumn = 0, int64_t columns = 80) {
        return DisplayModel(core_).rows({Row(0), Column(firstColumn), columns, count});
    }
    // The row showing `line`.
    DisplayRow rowOf(int64_t line) {
        for (DisplayRow& r : rows())
            if (r.line == Line(line)) return r;
        ADD_FAILURE() << "no row shows line " << line;
        return {};
    }
    // The run drawn at a display column.
    static const DisplayRun* runAt(const DisplayRow& row, int64_t column) {
        const DisplayRun* found = nullptr;
        for (const DisplayRun& r : row.runs)
            if (r.column <= Column(column)) found = &r;
        return found && Column(column) < found->column + utf8::charCount(found->text) ? found : nullptr;
    }
    // Whether every cell of display columns [from, from + count) shows the kind.
    static bool tokenIs(const DisplayRow& row, int64_t from, int64_t count, TokenKind kind) {
        for (int64_t c = from; c < from + count; ++c) {
            const DisplayRun* r = runAt(row, c);
            if (!r || r->kind != kind) return false;
        }
        return true;
    }
    static bool covers(const std::vector<ColumnSpan>& spans, int64_t from, int64_t count) {
        for (const ColumnSpan& s : spans)
            if (s.from <= Column(from) && Column(from + count) <= s.to) return true;
        return false;
    }
    static bool touches(const std::vector<ColumnSpan>& spans, int64_t from, int64_t count) {
        for (const ColumnSpan& s : spans)
            if (s.from < Column(from + count) && Column(from) < s.to) return true;
        return false;
    }
    static bool cellSelected(const DisplayRow& row, int64_t column) {
        return row.selectionSpan && row.selectionSpan->from <= Column(column) && Column(column) < row.selectionSpan->to;
    }

    EditorCore core_;
};

TEST(ShownText, ExpandsTabsAndReplacesBadBytesAndControls) {
    struct Case {
        std::string line;
        int64_t first, columns;
        std::string text;
        int64_t firstByte;
    } cases[] = {
        {"abc", 0, 10, "abc", 0},
        {"abc", 1, 1, "b", 1},
        {"a\tb", 0, 10, "a       b", 0},
        {"a\tb", 3, 10, "     b", 2},  // a tab cut by the left edge leaves its remaining blanks
        {"\xFF"
         "x",
         0, 5, "\xEF\xBF\xBDx", 0},
        {"Привет", 2, 2, "ив", 4},
        {"abc", 7, 5, "", 3},
        // Control characters, C1 ones too, as the exported page shows them; NUL and DEL alike.
        {std::string("a\0b\x7F\x01", 5), 0, 10,
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD",
         0},
        {"\xC2\x85x", 0, 10, "\xEF\xBF\xBDx", 0},
    };
    for (const auto& c : cases) {
        const auto v = ShownText::of(c.line, Column(c.first), c.columns);
        EXPECT_EQ(v.text, c.text) << testing::PrintToString(c.line) << " from " << c.first;
        EXPECT_EQ(v.firstByte, Byte(c.firstByte)) << testing::PrintToString(c.line) << " from " << c.first;
    }
}

TEST_F(DisplayModelTest, RunsCarryTheTokensColoursAndRowsTheChangeBar) {
    load("begin\n  x := 42; // note\n  s := 'str';\nend.\n");
    core_.model().typeText(" ");  // edits line 0 only
    std::vector<DisplayRow> shown = rows();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0].text(), " begin");
    EXPECT_TRUE(tokenIs(shown[0], 1, 5, TokenKind::ReservedWord));
    EXPECT_EQ(runAt(shown[0], 2)->style().foreground, (Rgb{0, 0, 255}));
    EXPECT_TRUE(tokenIs(shown[1], 7, 2, TokenKind::Number));
    EXPECT_EQ(runAt(shown[1], 7)->style().foreground, (Rgb{255, 0, 0}));
    EXPECT_TRUE(tokenIs(shown[1], 11, 7, TokenKind::Comment));
    EXPECT_EQ(runAt(shown[1], 11)->style().foreground, (Rgb{128, 128, 128}));
    EXPECT_TRUE(tokenIs(shown[2], 7, 5, TokenKind::String));
    EXPECT_EQ(runAt(shown[2], 7)->style().foreground, (Rgb{0, 128, 0}));
    EXPECT_TRUE(tokenIs(shown[1], 2, 1, TokenKind::Identifier));
    EXPECT_NE(runAt(shown[1], 2)->style().foreground, (Rgb{0, 0, 255}));
    // The runs spell the line and stand at their columns.
    for (const DisplayRow& r : shown)
        for (const DisplayRun& run : r.runs)
            EXPECT_EQ(run.text, utf8::slice(core_.document().lineText(r.line), run.begin, run.end));

    EXPECT_EQ(shown[0].number, 1);
    EXPECT_EQ(shown[3].number, 4);
    EXPECT_EQ(shown[0].state, ChangeState::Modified);
    EXPECT_EQ(shown[1].state, ChangeState::Unchanged);
    core_.document().markAllSaved();
    EXPECT_EQ(rows()[0].state, ChangeState::Saved);
}

TEST_F(DisplayModelTest, AnEmptyTextShowsOneRowNumberedOne) {
    core_.document().clear();
    ASSERT_EQ(core_.document().lineCount(), 0);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, 1);
    EXPECT_TRUE(shown[0].runs.empty());
}

TEST_F(DisplayModelTest, RowsAreCutToTheWindowAndTabsCutByItsLeftEdgeKeepTheirBlanks) {
    load("a\tbcdef\nx\n\xC2\x85y\n");
    const auto shown = rows(2, 3, 7);
    ASSERT_EQ(shown.size(), 2u) << "no more rows than the window holds";
    EXPECT_EQ(shown[0].text(), "     bc") << "five blanks of the tab, then the columns that fit";
    EXPECT_EQ(shown[0].runs.front().begin, shown[0].runs.front().end) << "the cut tab's blanks show no bytes";
    EXPECT_EQ(shown[0].runs.back().column, Column(8));
    EXPECT_EQ(rows()[2].text(), "\xEF\xBF\xBDy") << "a C1 control shows as U+FFFD";
}

TEST_F(DisplayModelTest, AColumnBlockCoversAShortLinesMissingColumns) {
    load("Привет, мир\nабвгдеёжз\nab\nщщщщщщщщщщ\n");
    pressTimes(core_.model(), 2, Key::Right);
    pressTimes(core_.model(), 3, Key::Down, kShiftAlt);
    pressTimes(core_.model(), 3, Key::Right, kShiftAlt);
    const auto shown = rows();
    for (int64_t line = 0; line < 4; ++line) {
        EXPECT_FALSE(cellSelected(shown[line], 1)) << line;
        EXPECT_TRUE(cellSelected(shown[line], 2)) << line;
        EXPECT_TRUE(cellSelected(shown[line], 4)) << line;
        EXPECT_FALSE(cellSelected(shown[line], 5)) << line;
    }
    // The text inside the block is drawn selected, the rest not.
    EXPECT_TRUE(runAt(shown[1], 3)->selected);
    EXPECT_FALSE(runAt(shown[1], 5)->selected);
    EXPECT_FALSE(runAt(shown[2], 1)->selected);
}

TEST_F(DisplayModelTest, LineModeSelectsWholeLinesWithTheirBreaks) {
    load("one\ntwo\nthree\n");
    press(core_.model(), Key::Down);
    press(core_.model(), Key::Right);
    core_.model().execute(Command::LineSelect);
    press(core_.model(), Key::Down, Modifiers::Shift);
    const auto shown = rows();
    EXPECT_TRUE(cellSelected(shown[1], 0));  // whole lines, from their first column
    EXPECT_TRUE(cellSelected(shown[1], 3)) << "the line break: one cell past the text";
    EXPECT_FALSE(cellSelected(shown[1], 4));
    EXPECT_FALSE(cellSelected(shown[0], 0));
    EXPECT_TRUE(runAt(shown[2], 0)->selected);
}

TEST_F(DisplayModelTest, TheMarkedWordIsMarkedEverywhereUntilMarkedAgain) {
    load("var count: integer;\nbegin\n  count := count + 1;\n  counter := 0;\nend.");
    core_.model().setSelection({Line(2), Byte(13)}, {Line(2), Byte(13)});
    core_.model().execute(Command::ToggleMarkupWord);
    auto shown = rows();
    EXPECT_TRUE(covers(shown[0].markedSpans, 4, 5));  // "count" in the declaration
    EXPECT_TRUE(covers(shown[2].markedSpans, 2, 5));  // both on the caret's line
    EXPECT_TRUE(covers(shown[2].markedSpans, 11, 5));
    EXPECT_FALSE(touches(shown[3].markedSpans, 2, 7));  // "counter" is another word
    EXPECT_FALSE(touches(shown[1].markedSpans, 0, 5));
    EXPECT_TRUE(runAt(shown[2], 12)->marked);
    EXPECT_FALSE(runAt(shown[3], 3)->marked);

    core_.model().execute(Command::ToggleMarkupWord);
    for (const DisplayRow& r : rows()) EXPECT_TRUE(r.markedSpans.empty()) << r.line;
}

TEST_F(DisplayModelTest, FindsAreShownUnderTheSelectionAndOnlyWhereTheTextIs) {
    load("writeln(x);\nwriteln(y);\nend.");
    core_.setFoundRanges({{Line(0), Byte(0), Byte(7)}, {Line(1), Byte(0), Byte(7)}, {Line(2), Byte(2), Byte(40)}});
    core_.model().setSelection({Line(1), Byte(3)}, {Line(1), Byte(9)});
    const auto shown = rows();
    EXPECT_EQ(shown[0].foundSpans, (std::vector<ColumnSpan>{{Column(0), Column(7)}}));
    EXPECT_TRUE(runAt(shown[0], 3)->found);
    EXPECT_FALSE(runAt(shown[0], 7)->found);
    // Where a find is selected too, the run is both; the selection's colours win when painted.
    const DisplayRun* both = runAt(shown[1], 4);
    EXPECT_TRUE(both->found && both->selected);
    EXPECT_TRUE(runAt(shown[1], 1)->found && !runAt(shown[1], 1)->selected);
    EXPECT_TRUE(runAt(shown[1], 8)->selected && !runAt(shown[1], 8)->found);
    // A find of an older, longer text ends with the line.
    EXPECT_EQ(shown[2].foundSpans, (std::vector<ColumnSpan>{{Column(2), Column(4)}}));
    // Out of the window's columns, nothing.
    EXPECT_TRUE(rows(30, 9, 10)[0].foundSpans.empty());
}

TEST_F(DisplayModelTest, CompilerMarksAndBracketsMarkTheirRuns) {
    load("begin\n  zzz := (1 + 2);\nend.");
    core_.setCompilerMarks({{CompilerMark::Kind::Error, Line(1), Byte(2), "Ошибка"},
                            {CompilerMark::Kind::Warning, Line(2), Byte(4), "Предупреждение"}});
    core_.model().setSelection({Line(1), Byte(9)}, {Line(1), Byte(9)});
    const auto shown = rows();
    ASSERT_EQ(shown[1].wavy.size(), 1u);
    EXPECT_EQ(shown[1].wavy[0].columns, (ColumnSpan{Column(2), Column(5)}));
    EXPECT_EQ(runAt(shown[1], 3)->compilerMark, CompilerMark::Kind::Error);
    EXPECT_EQ(runAt(shown[1], 5)->compilerMark, std::nullopt);
    // A mark after a line's last word stands one cell past the text.
    ASSERT_EQ(shown[2].wavy.size(), 1u);
    EXPECT_EQ(shown[2].wavy[0].kind, CompilerMark::Kind::Warning);
    EXPECT_EQ(shown[2].wavy[0].columns.from, Column(4));
    EXPECT_EQ(core_.markTextAt(Line(1), Column(4)), "Ошибка");
    EXPECT_EQ(core_.markTextAt(Line(1), Column(5)), "");
    // The caret before "(": it and its partner are bold, nothing else.
    EXPECT_TRUE(runAt(shown[1], 9)->bold);
    EXPECT_TRUE(runAt(shown[1], 15)->bold);
    EXPECT_FALSE(runAt(shown[1], 10)->bold);
}

TEST_F(DisplayModelTest, AFoldedSelectedMarkedBookmarkedText) {
    load(test::kFoldDemo);
    core_.model().setSelection({Line(3), Byte(0)}, {Line(3), Byte(0)});
    core_.model().execute(Command::SetMarker1);
    core_.model().toggleFold(Line(4));
    core_.model().setSelection({Line(9), Byte(2)}, {Line(9), Byte(2)});
    core_.model().execute(Command::ToggleMarkupWord);
    core_.model().setSelection({Line(1), Byte(10)}, {Line(2), Byte(3)});

    const auto shown = rows();
    // The numbers skip the hidden lines: the row after line 4 (numbered 5) shows line 7, numbered 8.
    ASSERT_GE(shown.size(), 9u);
    EXPECT_EQ(shown[4].line, Line(4));
    EXPECT_EQ(shown[5].line, Line(7));
    EXPECT_EQ(shown[5].number, 8);
    // The [+] of the folded line, the placeholder one blank after its text; the [-] of an open block.
    EXPECT_TRUE(shown[4].folded && shown[4].foldMark.starts);
    EXPECT_EQ(shown[4].placeholder, Column(8));
    EXPECT_TRUE(shown[2].foldMark.starts);
    EXPECT_FALSE(shown[2].folded);
    EXPECT_EQ(shown[2].placeholder, std::nullopt);
    // The bookmark beside its line only.
    EXPECT_EQ(shown[3].bookmark, 1);
    EXPECT_EQ(shown[2].bookmark, std::nullopt);
    // The selection: from "Greet" to the line break of line 1, three columns of line 2.
    EXPECT_EQ(shown[1].selectionSpan, (ColumnSpan{Column(10), Column(31)}));
    EXPECT_EQ(shown[2].selectionSpan, (ColumnSpan{Column(0), Column(3)}));
    EXPECT_TRUE(runAt(shown[1], 10)->selected);
    EXPECT_FALSE(runAt(shown[1], 9)->selected);
    // "Greet", marked in its heading and where it is called.
    EXPECT_TRUE(covers(shown[1].markedSpans, 10, 5));
    EXPECT_TRUE(covers(shown[7].markedSpans, 2, 5));
    EXPECT_TRUE(runAt(shown[7], 4)->marked);
}

}  // namespace
}  // namespace vemra::editor
