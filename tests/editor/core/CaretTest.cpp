// Caret moves and deletes: characters, words over Cyrillic text, lines, pages, scrolling and bracket matching.
#include <gtest/gtest.h>

#include "EditorTesting.h"
#include "editor/core/BracketMatch.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;
using test::pressTimes;
using Lines = std::vector<std::string>;
constexpr auto Ctrl = Modifiers::Ctrl;
constexpr auto Shift = Modifiers::Shift;

// "  writeln('Привет, мир');" with the byte offsets of its parts.
const std::string kLine = "  writeln('\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80');";
// bytes: 0 blanks, 2 writeln, 9 (', 11 Привет (12 bytes), 23 ",", 24 blank, 25 мир (6 bytes), 31 "');"

TEST(Caret, LeftAndRightStepOverWholeCharactersAndBadBytes) {
    // The bytes are D0 AF (one Cyrillic letter), a lone FF and "a". The literal is split because
    // "a" would otherwise be taken as a further hex digit of FF.
    Editor e({"\xD0\xAF\xFF"
              "a"},
             pos(0, 0));
    std::vector<int64_t> seen;
    for (int i = 0; i < 4; ++i) {
        e.key(Key::Right);
        seen.push_back(e.model.caret().byte.value);
    }
    // The steps are 2, 1 and 1 bytes, so a bad byte counts as a character of its own. The fourth
    // press finds no more text: the byte stays at 4 and the caret goes one cell beyond the end.
    EXPECT_EQ(seen, (std::vector<int64_t>{2, 3, 4, 4}));
    EXPECT_EQ(e.model.caretBeyond(), 1);
    // The first press only takes back the cell beyond the end; the other three cross the
    // characters.
    pressTimes(e.model, 4, Key::Left);
    EXPECT_EQ(e.model.caret(), pos(0, 0));
}

TEST(Caret, WithoutScrollPastEolTheCaretWrapsAtLineEnds) {
    Editor e({"ab", "cd"}, pos(0, 2));
    EditorOptions o;
    o.scrollPastEol = false;
    e.model.setOptions(o);
    e.key(Key::Right);
    EXPECT_EQ(e.model.caret(), pos(1, 0));
    e.key(Key::Left);
    EXPECT_EQ(e.model.caret(), pos(0, 2));
    // Column 9 lies past the two characters of "cd". With the option off the caret stops at the
    // end instead of going beyond it.
    e.model.moveCaretTo(Line(1), Column(9), false);
    EXPECT_EQ(e.model.caret(), pos(1, 2));
    EXPECT_EQ(e.model.caretBeyond(), 0);
}

TEST(Caret, WordMovesStopAtWordStartsInCyrillicText) {
    Editor e({kLine, "end"}, pos(0, 0));
    std::vector<int64_t> right;
    for (int i = 0; i < 7; ++i) {
        e.key(Key::Right, Ctrl);
        right.push_back(e.model.caret().line.value * 100 + e.model.caret().byte.value);
    }
    // writeln, (', Привет, ", ", мир, "');", end of line, next line
    EXPECT_EQ(right, (std::vector<int64_t>{2, 9, 11, 23, 25, 31, 34}));
    e.key(Key::Right, Ctrl);
    EXPECT_EQ(e.model.caret(), pos(1, 0));

    std::vector<int64_t> left;
    for (int i = 0; i < 8; ++i) {
        e.key(Key::Left, Ctrl);
        left.push_back(e.model.caret().line.value * 100 + e.model.caret().byte.value);
    }
    EXPECT_EQ(left, (std::vector<int64_t>{34, 31, 25, 23, 11, 9, 2, 0}));
}

TEST(Caret, ShiftedWordMovesSelectWholeWords) {
    Editor e({kLine}, pos(0, 11));
    e.key(Key::Right, Ctrl | Shift);
    EXPECT_EQ(e.model.selectedText(), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    // Goes back from byte 23 to the anchor at 11. Caret and anchor then coincide, which counts as
    // no selection.
    e.key(Key::Left, Ctrl | Shift);
    EXPECT_FALSE(e.model.hasSelection());
}

TEST(Caret, WordDeletesRemoveCyrillicWordsWhole) {
    Editor e({kLine}, pos(0, 23));  // after Привет
    // Removes bytes 11 to 23, the six letters of two bytes each, and leaves the caret at 11 for
    // the next two deletes.
    e.key(Key::Backspace, Ctrl);
    EXPECT_EQ(e.lines()[0], "  writeln(', \xD0\xBC\xD0\xB8\xD1\x80');");
    e.key(charKey('T'), Ctrl);  // ", " goes up to the next word
    EXPECT_EQ(e.lines()[0], "  writeln('\xD0\xBC\xD0\xB8\xD1\x80');");
    e.key(charKey('T'), Ctrl);
    EXPECT_EQ(e.lines()[0], "  writeln('');");

    Editor join({"ab", "cd"}, pos(1, 0));
    // With nothing before the caret on its line, the word delete takes the line break instead.
    join.key(Key::Backspace, Ctrl);
    EXPECT_EQ(join.lines(), (Lines{"abcd"}));
    join.key(Key::End);
    join.key(Key::Right);  // beyond the end: joining pads up to the caret
    // The line is added below through the document, so the caret keeps its place one cell beyond
    // "abcd". Joining then has to fill that cell with a blank, or "ef" would land left of the
    // caret.
    join.model.document().append("ef");
    join.key(charKey('T'), Ctrl);
    EXPECT_EQ(join.lines(), (Lines{"abcd ef"}));
}

TEST(Caret, LineDeletesAndBackspaceAcrossLines) {
    Editor e({"one", "two", "three"}, pos(1, 2));
    e.key(charKey('Y'), Ctrl | Shift);  // to the end of the line
    EXPECT_EQ(e.lines(), (Lines{"one", "tw", "three"}));
    e.key(charKey('Y'), Ctrl);
    EXPECT_EQ(e.lines(), (Lines{"one", "three"}));
    EXPECT_EQ(e.model.caret(), pos(1, 2));  // same column on the line that moved up
    e.key(Key::Home);
    e.key(Key::Backspace);
    EXPECT_EQ(e.lines(), (Lines{"onethree"}));
    EXPECT_EQ(e.model.caret(), pos(0, 3));
    e.key(Key::Delete, Shift);  // cut with nothing selected does nothing here
    // Deleting the last line leaves a document with no lines at all, not one empty line. Backspace
    // and Delete must cope with that state too.
    e.key(charKey('Y'), Ctrl);
    EXPECT_EQ(e.model.document().lineCount(), 0);
    e.key(Key::Backspace);
    e.key(Key::Delete);
    e.model.checkInvariants();
}

TEST(Caret, CtrlNBreaksTheLineBehindTheCaret) {
    Editor e({"  ab"}, pos(0, 3));
    e.key(charKey('N'), Ctrl);
    // The new line takes over the indentation of two blanks, while the caret stays at the end of "
    // a" instead of moving down with "b".
    EXPECT_EQ(e.lines(), (Lines{"  a", "  b"}));
    EXPECT_EQ(e.model.caret(), pos(0, 3));
}

TEST(Caret, VerticalMovesKeepTheColumnAcrossShortLines) {
    Editor e({"long line here", "ab", "", "another long one"}, pos(0, 10));
    EditorOptions o;
    o.scrollPastEol = false;
    e.model.setOptions(o);
    e.key(Key::Down);
    EXPECT_EQ(e.model.caret(), pos(1, 2));
    e.key(Key::Down);
    EXPECT_EQ(e.model.caret(), pos(2, 0));
    e.key(Key::Down);
    EXPECT_EQ(e.model.caret(), pos(3, 10));
    e.key(Key::Up, Shift);
    EXPECT_EQ(e.model.selectedText(), "\nanother lo");
}

TEST(Caret, PagesAndScrollingMoveByTheViewsHeight) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
    Editor e(lines, pos(0, 2));
    e.model.setPageHeight(10);
    e.key(Key::PageDown);
    EXPECT_EQ(e.model.caret(), pos(10, 2));
    EXPECT_EQ(e.model.topLine(), Line(10));
    e.key(Key::PageDown, Ctrl);  // last visible line
    EXPECT_EQ(e.model.caret().line, Line(19));
    e.key(Key::PageUp, Ctrl);
    EXPECT_EQ(e.model.caret().line, Line(10));
    e.key(Key::Down, Ctrl);  // scrolls; the caret leaves the top edge and follows it
    EXPECT_EQ(e.model.topLine(), Line(11));
    EXPECT_EQ(e.model.caret().line, Line(11));
    e.key(Key::Up, Ctrl);
    EXPECT_EQ(e.model.topLine(), Line(10));
    EXPECT_EQ(e.model.caret().line, Line(11));
    e.key(Key::PageUp, Shift);
    EXPECT_EQ(e.model.caret(), pos(1, 2));
    EXPECT_EQ(e.model.anchor(), pos(11, 2));
    e.key(Key::End, Ctrl);
    EXPECT_EQ(e.model.caret(), pos(99, 7));
    EXPECT_EQ(e.model.topLine(), Line(90));
    e.key(Key::Home, Ctrl | Shift);
    EXPECT_EQ(e.model.selectionStart(), pos(0, 0));
    EXPECT_EQ(e.model.topLine(), Line(0));
}

TEST(Caret, MatchBracketJumpsBetweenPartnersOnEitherSide) {
    Editor e({"a := (b[1] + (c", "  ) * {x});"}, pos(0, 5));
    e.key(charKey('B'), Ctrl | Shift);  // caret before "(" goes before its ")", past the nested pair
    EXPECT_EQ(e.model.caret(), pos(1, 9));
    e.key(charKey('B'), Ctrl | Shift);
    EXPECT_EQ(e.model.caret(), pos(0, 5));
    // The caret keeps its side of the bracket: from behind "]" it lands behind "[", where the jump
    // above went from before to before.
    e.model.setSelection(pos(0, 10), pos(0, 10));  // after "]"
    e.key(charKey('B'), Ctrl | Shift);
    EXPECT_EQ(e.model.caret(), pos(0, 8));  // after "["
}

TEST(Caret, BracketHighlightFindsTheBracketBesideTheCaret) {
    Editor e({"f(a(b)c)", ")"}, pos(0, 1));
    using P = std::optional<BracketPair>;
    struct Case {
        Position caret;
        P pair;
    };
    // The first position of a pair is the bracket beside the caret and the second its partner, so
    // the order turns round when the caret is at a closing one.
    const Case cases[] = {
        {pos(0, 1), BracketPair{pos(0, 1), pos(0, 7)}},  // before "("
        {pos(0, 2), BracketPair{pos(0, 1), pos(0, 7)}},  // after "("
        {pos(0, 6), BracketPair{pos(0, 5), pos(0, 3)}},  // after ")", before "c"
        {pos(0, 0), std::nullopt},
        {pos(1, 0), std::nullopt},  // an unmatched ")"
    };
    for (const auto& c : cases) {
        e.model.setSelection(c.caret, c.caret);
        EXPECT_EQ(e.model.bracketHighlight(), c.pair) << c.caret.line.value << ":" << c.caret.byte.value;
    }
    e.model.setSelection(pos(0, 1), pos(0, 1));
    vemra::test::replaceLine(e.model.document(), Line(0), "f(a");  // the cached answer follows edits
    EXPECT_EQ(e.model.bracketHighlight(), (BracketPair{pos(0, 1), pos(1, 0)}));
}

TEST(Caret, ClipboardCommandsWorkOnTheSelection) {
    Editor e({"alpha", "beta"}, pos(0, 0));
    EXPECT_EQ(e.model.copy(), "");
    EXPECT_EQ(e.model.cut(), "");
    e.model.setSelection(pos(0, 3), pos(1, 2));
    EXPECT_EQ(e.model.copy(), "ha\nbe");
    // The break goes with the selection, and "alp" and "ta" close up into one line.
    EXPECT_EQ(e.model.cut(), "ha\nbe");
    EXPECT_EQ(e.lines(), (Lines{"alpta"}));
    // The CR LF pair must count as one line break and leave no CR in the text. The caret ends up
    // behind the pasted "2".
    e.model.paste("1\r\n2");
    EXPECT_EQ(e.lines(), (Lines{"alp1", "2ta"}));
    EXPECT_EQ(e.model.caret(), pos(1, 1));
    e.model.selectAll();
    e.model.deleteSelection();
    // Deleting a selection of the whole text leaves one empty line, unlike Ctrl+Y on the last
    // line, which leaves none.
    EXPECT_EQ(e.lines(), (Lines{""}));
    EXPECT_FALSE(e.model.execute(Command::Copy));  // the view moves clipboard text
    EXPECT_FALSE(e.model.execute(Command::CompletionExecute));
}

// A command the model claims but cannot run would make its key do nothing at all:
// neither the model nor the view (which leaves the model's commands alone) acts on it.
TEST(Caret, TheModelRunsExactlyTheCommandsItClaims) {
    // The cast relies on the commands being numbered from 0 without gaps. A fresh editor for each
    // one keeps the effect of one command out of the next.
    for (int i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        Editor e({"begin (a)", "  x := 1;", "end."}, pos(1, 3));
        // Compared both ways: a command run without being claimed fails as well as one claimed but
        // not run.
        EXPECT_EQ(e.model.execute(command), executedByModel(command)) << commandName(command);
        EXPECT_NO_THROW(e.model.checkInvariants()) << commandName(command);
    }
}

}  // namespace
}  // namespace vemra::editor
