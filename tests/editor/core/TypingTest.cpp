// Typing rules: auto indent, padding past the line end, smart tabs, trimming of trailing blanks, overwrite mode.
#include <gtest/gtest.h>

#include "EditorTesting.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;
using test::pressTimes;
using Lines = std::vector<std::string>;
constexpr auto Shift = Modifiers::Shift;
constexpr auto Ctrl = Modifiers::Ctrl;

TEST(Typing, EnterIndentsTheNewLineLikeTheCaretsLine) {
    struct Case {
        std::string line;
        int64_t caretByte;
        Lines after;
        Position caret;
    };
    const Case cases[] = {
        {"    x := 1;", 11, {"    x := 1;", "    "}, pos(1, 4)},  // at the end
        {"    x := 1;", 9, {"    x := ", "    1;"}, pos(1, 4)},   // in the middle
        {"    x := 1;", 2, {"  ", "    x := 1;"}, pos(1, 2)},     // inside the indentation: text keeps its column
        {"    x := 1;", 0, {"", "    x := 1;"}, pos(1, 0)},       // at the start: an empty line above
        {"\tx", 2, {"\tx", "        "}, pos(1, 8)},               // a tab's width in blanks
        {"begin", 5, {"begin", ""}, pos(1, 0)},
    };
    for (const auto& c : cases) {
        Editor e({c.line}, pos(0, c.caretByte));
        e.key(Key::Return);
        EXPECT_EQ(e.lines(), c.after) << c.line << " @" << c.caretByte;
        EXPECT_EQ(e.model.caret(), c.caret) << c.line << " @" << c.caretByte;
    }
}

TEST(Typing, EnterOnABlankLineKeepsTheCaretsColumnAndDropsTheBlanksLeftBehind) {
    Editor e({"  begin"}, pos(0, 7));
    e.key(Key::Return);
    e.type("x;");
    e.key(Key::Return);
    e.key(Key::Return);
    e.type("y;");
    EXPECT_EQ(e.lines(), (Lines{"  begin", "  x;", "", "  y;"}));

    // Past the end of an empty line the column comes from the caret.
    Editor past({""}, pos(0, 0));
    pressTimes(past.model, 4, Key::Right);
    past.key(Key::Return);
    EXPECT_EQ(past.model.caretColumn(), Column(4));
}

TEST(Typing, TypingPastTheEndOfALinePadsWithBlanks) {
    Editor e({"ab", "abcdef"}, pos(1, 6));
    e.key(Key::Up);  // column 6 lies beyond "ab"
    EXPECT_EQ(e.model.caret(), pos(0, 2));
    EXPECT_EQ(e.model.caretColumn(), Column(6));
    e.type("\xD1\x8F");  // я
    EXPECT_EQ(e.lines(), (Lines{"ab    \xD1\x8F", "abcdef"}));
    EXPECT_EQ(e.model.caret(), pos(0, 8));

    // Moving around beyond the end adds nothing.
    Editor idle({"ab", "cd"}, pos(0, 2));
    pressTimes(idle.model, 3, Key::Right);
    idle.key(Key::Down);
    EXPECT_EQ(idle.lines(), (Lines{"ab", "cd"}));
    EXPECT_EQ(idle.model.caretColumn(), Column(5));
}

TEST(Typing, SmartTabGoesToTheNextWordStartOfTheLineAbove) {
    struct Case {
        Lines text;
        int64_t line, byte;
        std::string expected;  // the caret's line after Tab
        int64_t column;
    };
    const Case cases[] = {
        {{"  if a = b then", ""}, 1, 0, "  ", 2},
        {{"  if a = b then", "  "}, 1, 2, "     ", 5},               // word at the caret's column is passed over
        {{"  if a = b then", "  xy"}, 1, 3, "  x  y", 5},            // blanks go in at the caret
        {{"  if a = b then", "", "   ", ""}, 3, 0, "  ", 2},         // blank lines above do not count
        {{"  if a = b then", ""}, 1, 15, std::string(16, ' '), 16},  // past the words above: next step of 2
        {{"", "x"}, 1, 1, "x ", 2},                                  // nothing above
        {{"\tvar x;", ""}, 1, 0, std::string(8, ' '), 8},            // a tab above counts by its width
    };
    for (const auto& c : cases) {
        Editor e(c.text, pos(c.line, c.byte));
        if (c.byte > static_cast<int64_t>(c.text[static_cast<size_t>(c.line)].size()))
            e.model.moveCaretTo(Line(c.line), Column(c.byte), false);
        e.key(Key::Tab);
        EXPECT_EQ(e.lines()[static_cast<size_t>(c.line)], c.expected) << c.line << ":" << c.byte;
        EXPECT_EQ(e.model.caretColumn(), Column(c.column)) << c.line << ":" << c.byte;
    }
}

TEST(Typing, ShiftTabAndBlockIndentMoveWholeLinesByTwoBlanks) {
    Editor e({"a", "  b", "", "\tc", "d"}, pos(0, 1));
    e.model.setSelection(pos(0, 0), pos(4, 0));  // line 4 is not taken in: the selection ends at its start
    e.key(charKey('I'), Ctrl | Shift);
    EXPECT_EQ(e.lines(), (Lines{"  a", "    b", "", "  \tc", "d"}));
    EXPECT_EQ(e.model.selectionStart(), pos(0, 0));
    e.key(Key::Tab, Shift);
    e.key(Key::Tab, Shift);
    EXPECT_EQ(e.lines(), (Lines{"a", "b", "", "c", "d"}));

    Editor single({"    x"}, pos(0, 4));
    single.key(Key::Tab, Shift);
    EXPECT_EQ(single.lines(), (Lines{"  x"}));
    EXPECT_EQ(single.model.caret(), pos(0, 2));
}

TEST(Typing, TabWithAMultiLineSelectionIndentsTheLines) {
    Editor e({"a", "b"}, pos(0, 0));
    e.model.setSelection(pos(0, 0), pos(1, 1));
    e.key(Key::Tab);
    EXPECT_EQ(e.lines(), (Lines{"  a", "  b"}));
}

TEST(Typing, TrailingBlanksOfAnEditedLineGoWhenTheCaretLeavesIt) {
    Editor e({" begin ", "x", " end. "}, pos(1, 1));
    e.type(" :=  ");
    EXPECT_EQ(e.lines()[1], "x :=  ");  // still on the line: kept while typing
    e.key(Key::Down);
    EXPECT_EQ(e.lines(), (Lines{" begin ", "x :=", " end. "}));

    // Lines the program put in keep theirs, even after the caret visited them.
    e.key(Key::Up);
    e.key(Key::Up);
    e.key(Key::End);
    e.key(Key::Down);
    EXPECT_EQ(e.lines()[0], " begin ");

    // A program line the user edits becomes a user line.
    e.key(Key::Up);
    e.key(Key::Home);
    e.type("{}");
    e.key(Key::Down);
    EXPECT_EQ(e.lines()[0], "{} begin");
}

TEST(Typing, TrimmingFollowsTheLineWhenTheProgramInsertsAboveIt) {
    Editor e({"a", "b"}, pos(1, 1));
    e.type("  ");
    e.model.document().insert(Line(0), "  fragment  ");  // shifts the edited line down
    EXPECT_EQ(e.model.caret(), pos(2, 3));
    e.key(Key::Up);
    EXPECT_EQ(e.lines(), (Lines{"  fragment  ", "a", "b"}));
}

TEST(Typing, TrimmingCanBeSwitchedOff) {
    Editor e({"a", "b"}, pos(0, 1));
    EditorOptions o;
    o.trimTrailingSpaces = false;
    e.model.setOptions(o);
    e.type("  ");
    e.key(Key::Down);
    EXPECT_EQ(e.lines()[0], "a  ");
}

TEST(Typing, OverwriteModeReplacesCharactersUpToTheLineEnd) {
    Editor e({"\xD0\xB0\xD0\xB1\xD0\xB2 end"}, pos(0, 0));  // абв end
    e.key(Key::Insert);
    EXPECT_FALSE(e.model.insertMode());
    e.type("xy");
    EXPECT_EQ(e.lines()[0], "xy\xD0\xB2 end");
    e.key(Key::End);
    e.type("!!");
    EXPECT_EQ(e.lines()[0], "xy\xD0\xB2 end!!");
    e.key(Key::Home);
    e.type("\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96");  // ten Ж over nine characters
    EXPECT_EQ(e.lines()[0], "\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96");
    e.key(Key::Insert);
    EXPECT_TRUE(e.model.insertMode());
}

TEST(Typing, TypingReplacesTheSelectionAndDropsControlCharacters) {
    Editor e({"hello world"}, pos(0, 0));
    e.model.setSelection(pos(0, 6), pos(0, 11));
    e.type("\x01th\tere\n");
    EXPECT_EQ(e.lines()[0], "hello there");
    EXPECT_FALSE(e.model.hasSelection());
}

TEST(Typing, TypingIntoAnEmptyTextCreatesItsFirstLine) {
    EditorModel m;
    m.typeText("x");
    EXPECT_EQ(m.document().text(), "x\n");
    m.undo();
    EXPECT_EQ(m.document().lineCount(), 0);
}

TEST(Typing, LinesTheProgramInsertsBelowTheCaretLeaveItWhereItIs) {
    Editor e({"l1", "l2", "l3"}, pos(2, 1));
    e.model.beginUndoGroup();
    e.model.document().append("");
    for (int k = 0; k < 2; ++k) e.model.document().insert(Line(3 + k), k == 0 ? "if a = b then" : "   c := 1;");
    e.model.endUndoGroup();
    EXPECT_EQ(e.lines(), (Lines{"l1", "l2", "l3", "if a = b then", "   c := 1;", ""}));
    EXPECT_EQ(e.model.caret(), pos(2, 1));
    e.model.undo();  // the fragment is one step
    EXPECT_EQ(e.lines(), (Lines{"l1", "l2", "l3"}));
}

}  // namespace
}  // namespace vemra::editor
