// Column and line selection: selecting by keys, copy, cut, delete, typing and paste in each mode, one undo step each.
#include <gtest/gtest.h>

#include <memory>

#include "EditorTesting.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;
using test::pressTimes;
using Lines = std::vector<std::string>;
constexpr auto Shift = Modifiers::Shift;
constexpr auto ShiftAlt = Modifiers::Shift | Modifiers::Alt;
constexpr auto CtrlShift = Modifiers::Ctrl | Modifiers::Shift;

// Shift+Alt+Down `down` times, then Shift+Alt+Right `right` times.
void selectBlock(Editor& e, int down, int right) {
    pressTimes(e.model, down, Key::Down, ShiftAlt);
    pressTimes(e.model, right, Key::Right, ShiftAlt);
}

TEST(SelectionModes, AColumnBlockCopiesTheSameDisplayColumnsOfEveryLine) {
    struct Case {
        const char* what;
        Lines text;
        Position caret;
        int down, right;
        std::string copied;
    };
    const Case cases[] = {
        {"plain", {"abcdef", "ghijkl", "mnopqr"}, pos(0, 1), 2, 3, "bcd\nhij\nnop"},
        // Cyrillic letters are two bytes and one column each.
        {"cyrillic under latin", {"ab\xD0\xB6\xD0\xB7z", "abcde"}, pos(0, 1), 1, 2, "b\xD0\xB6\nbc"},
        // A tab is as wide as the blanks up to the next tab stop.
        {"after a tab", {"\tab", "12345678cd"}, pos(0, 1), 1, 2, "ab\ncd"},
        // An edge inside a tab does not split it: the left edge takes it in.
        {"left edge in a tab", {"12345678cd", "\tab"}, pos(0, 4), 1, 6, "5678cd\n\tab"},
        // Lines too short for the block give nothing, and no padding.
        {"short line", {"abcdef", "ab", "abcdef"}, pos(0, 3), 2, 2, "de\n\nde"},
    };
    for (const auto& c : cases) {
        Editor e(c.text, c.caret);
        selectBlock(e, c.down, c.right);
        EXPECT_EQ(e.model.selectionMode(), SelectionMode::Column) << c.what;
        EXPECT_EQ(e.model.copy(), c.copied) << c.what;
    }

    // Held back at a tab's start on the way down, the caret keeps the block as wide as it aims.
    Editor tabOnTheWay({"12345678", "\tab"}, pos(0, 2));
    pressTimes(tabOnTheWay.model, 2, Key::Right, ShiftAlt);
    tabOnTheWay.key(Key::Down, ShiftAlt);
    EXPECT_EQ(tabOnTheWay.model.caretColumn(), Column(0));
    EXPECT_EQ(tabOnTheWay.model.copy(), "34\n");  // both edges inside one tab: it is not split

    // The caret beyond a line's end carries the block's edge there.
    Editor beyond({"ab", "abcdef"}, pos(0, 2));
    pressTimes(beyond.model, 2, Key::Right);  // column 4, past "ab"
    selectBlock(beyond, 1, 1);
    EXPECT_EQ(beyond.model.copy(), "\ne");
}

TEST(SelectionModes, ColumnEditsTakeTheBlockFromEveryLineAsOneUndoStep) {
    const Lines text{"abcdef", "g", "mnopqr"};
    struct Case {
        const char* what;
        void (*edit)(Editor&);
        Lines after;
        Position caret;
    };
    const Case cases[] = {
        {"cut", [](Editor& e) { EXPECT_EQ(e.model.cut(), "bcd\n\nnop"); }, {"aef", "g", "mqr"}, pos(0, 1)},
        {"delete key", [](Editor& e) { e.key(Key::Delete); }, {"aef", "g", "mqr"}, pos(0, 1)},
        {"backspace", [](Editor& e) { e.key(Key::Backspace); }, {"aef", "g", "mqr"}, pos(0, 1)},
        // Typed text takes the block's place at its top left corner.
        {"typing", [](Editor& e) { e.type("X"); }, {"aXef", "g", "mqr"}, pos(0, 2)},
        {"paste", [](Editor& e) { e.model.paste("12"); }, {"a12ef", "g", "mqr"}, pos(0, 3)},
    };
    for (const auto& c : cases) {
        Editor e(text, pos(0, 1));
        selectBlock(e, 2, 3);
        c.edit(e);
        EXPECT_EQ(e.lines(), c.after) << c.what;
        EXPECT_EQ(e.model.caret(), c.caret) << c.what;
        // One undo brings the text back, and the block selected as it was.
        e.model.undo();
        EXPECT_EQ(e.lines(), text) << c.what;
        EXPECT_EQ(e.model.selectionMode(), SelectionMode::Column) << c.what;
        EXPECT_EQ(e.model.copy(), "bcd\n\nnop") << c.what;
    }

    // Tab shifts the block's lines and the block goes along with its text.
    Editor tab({"abcd", "efgh"}, pos(0, 1));
    selectBlock(tab, 1, 2);
    tab.key(Key::Tab);
    EXPECT_EQ(tab.lines(), (Lines{"  abcd", "  efgh"}));
    EXPECT_EQ(tab.model.copy(), "bc\nfg");

    // A short top line puts the caret where the block began, beyond its end.
    Editor shortTop({"ab", "abcdef"}, pos(1, 3));
    pressTimes(shortTop.model, 1, Key::Up, ShiftAlt);
    pressTimes(shortTop.model, 2, Key::Right, ShiftAlt);
    shortTop.key(Key::Delete);
    EXPECT_EQ(shortTop.lines(), (Lines{"ab", "abcf"}));
    EXPECT_EQ(shortTop.model.caret(), pos(0, 2));
    EXPECT_EQ(shortTop.model.caretColumn(), Column(3));
}

TEST(SelectionModes, AColumnPastesAtOneDisplayColumnDownTheLines) {
    struct Case {
        const char* what;
        Lines text;
        Position caret;
        std::string pieces;
        Lines after;
        Position caret2;
    };
    const Case cases[] = {
        // Short lines are padded; lines run out, so new ones come at the end.
        {"pads and adds lines",
         {"12345", "1", "123"},
         pos(0, 3),
         "XY\nZW\nUV\nST",
         {"123XY45", "1  ZW", "123UV", "   ST"},
         pos(3, 5)},
        {"cyrillic",
         {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\xBC\xD0\xB8\xD1\x80"},
         pos(0, 8),
         "\xD0\x96\n\xD0\x96",
         {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\x96\xD0\xB5\xD1\x82", "\xD0\xBC\xD0\xB8\xD1\x80 \xD0\x96"},
         pos(1, 9)},
        {"tab", {"\tx", "abcdefghij"}, pos(0, 2), "Q\nR", {"\txQ", "abcdefghiRj"}, pos(1, 10)},
        // An empty piece puts nothing on its line, not even blanks.
        {"empty piece", {"abc", "", "abc"}, pos(0, 1), "X\n\nY", {"aXbc", "", "aYbc"}, pos(2, 2)},
    };
    for (const auto& c : cases) {
        Editor e(c.text, c.caret);
        e.model.paste(c.pieces, SelectionMode::Column);
        EXPECT_EQ(e.lines(), c.after) << c.what;
        EXPECT_EQ(e.model.caret(), c.caret2) << c.what;
        e.model.undo();
        EXPECT_EQ(e.lines(), c.text) << c.what;
    }

    // Copied as a column and pasted back elsewhere, a block keeps its shape.
    Editor e({"abc", "def", "", ""}, pos(0, 1));
    selectBlock(e, 1, 2);
    const std::string block = e.model.copy();
    e.model.moveCaretTo(Line(2), Column(2), false);
    e.model.paste(block, SelectionMode::Column);
    EXPECT_EQ(e.lines(), (Lines{"abc", "def", "  bc", "  ef"}));
}

TEST(SelectionModes, LineModeSelectsCopiesAndReplacesWholeLines) {
    const Lines text{"one", "two", "three", "four"};
    auto lineSelection = [&](Position caret, int down) {
        auto e = std::make_unique<Editor>(text, caret);
        e->key(charKey('L'), CtrlShift);
        pressTimes(e->model, down, Key::Down, Shift);
        return e;
    };

    auto e = lineSelection(pos(1, 1), 1);
    EXPECT_EQ(e->model.selectionMode(), SelectionMode::Line);
    EXPECT_EQ(e->model.copy(), "two\nthree\n");
    EXPECT_EQ(e->model.cut(), "two\nthree\n");
    EXPECT_EQ(e->lines(), (Lines{"one", "four"}));
    EXPECT_EQ(e->model.caret(), pos(1, 0));
    // Pasted back, whole lines go in front of the caret's line, wherever the caret stands on it.
    e->model.moveCaretTo(Line(0), Column(2), false);
    e->model.paste("two\nthree\n", SelectionMode::Line);
    EXPECT_EQ(e->lines(), (Lines{"two", "three", "one", "four"}));
    EXPECT_EQ(e->model.caret(), pos(2, 0));
    e->model.undo();
    EXPECT_EQ(e->lines(), (Lines{"one", "four"}));

    // Typed text replaces the lines' text and keeps one line for it.
    e = lineSelection(pos(1, 1), 1);
    e->type("x");
    EXPECT_EQ(e->lines(), (Lines{"one", "x", "four"}));
    e->model.undo();
    EXPECT_EQ(e->lines(), text);

    // The last lines go with the break before them; all lines leave an empty text.
    e = lineSelection(pos(2, 0), 1);
    e->model.deleteSelection();
    EXPECT_EQ(e->lines(), (Lines{"one", "two"}));
    EXPECT_EQ(e->model.caret(), pos(1, 0));
    e = lineSelection(pos(0, 2), 3);
    e->model.deleteSelection();
    EXPECT_EQ(e->lines(), Lines{});
    e->model.undo();
    EXPECT_EQ(e->lines(), text);
}

TEST(SelectionModes, ModeCommandsSwitchTheOrdinarySelectionAndAPlainMoveEndsAColumn) {
    Editor e({"abcdef", "ghijkl"}, pos(0, 1));
    // Ctrl+Shift+C: Shift with arrows now selects a column.
    e.key(charKey('C'), CtrlShift);
    e.key(Key::Down, Shift);
    e.key(Key::Right, Shift);
    EXPECT_EQ(e.model.copy(), "b\nh");
    // Switching to lines or back to running text changes the selection at hand.
    e.key(charKey('L'), CtrlShift);
    EXPECT_EQ(e.model.copy(), "abcdef\nghijkl\n");
    e.key(charKey('N'), CtrlShift);
    EXPECT_EQ(e.model.copy(), "bcdef\ngh");

    // Shift+Alt makes a column of a normal selection; after a plain move the
    // next Shift+arrow selects normally again.
    e.key(Key::Left, ShiftAlt);
    EXPECT_EQ(e.model.selectionMode(), SelectionMode::Column);
    EXPECT_FALSE(e.model.hasSelection());  // zero columns wide: nothing to copy or delete
    EXPECT_EQ(e.model.copy(), "");
    e.key(Key::Left);
    pressTimes(e.model, 2, Key::Right, Shift);
    EXPECT_EQ(e.model.selectionMode(), SelectionMode::Normal);

    // A column edge never wraps to another line.
    Editor start({"ab", "cd"}, pos(1, 0));
    start.key(Key::Left, ShiftAlt);
    EXPECT_EQ(start.model.caret(), pos(1, 0));
    EXPECT_FALSE(start.model.hasSelection());
}

TEST(SelectionModes, SelectAllTakesTheWholeTextInEveryMode) {
    Editor e({"abc", "de"}, pos(0, 0));
    e.key(charKey('C'), CtrlShift);
    e.model.selectAll();
    EXPECT_EQ(e.model.copy(), "abc\nde");
}

}  // namespace
}  // namespace vemra::editor
