// Bookmarks set and reached by their keys, and where they go when the text around them is edited.
#include "editor/core/Bookmarks.h"

#include <gtest/gtest.h>

#include <functional>

#include "EditorTesting.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;
constexpr Modifiers Ctrl = Modifiers::Ctrl;
constexpr Modifiers CtrlShift = Modifiers::Ctrl | Modifiers::Shift;

std::optional<int64_t> markerLine(const EditorModel& m, int n) {
    const auto line = m.bookmarks().line(n);
    return line ? std::optional<int64_t>(line->value) : std::nullopt;
}

TEST(BookmarksTest, SetTogglesMovesAndGoesToTheMarkedLine) {
    Editor e({"program p;", "begin", "  x := 1;", "  y := 2;", "end."}, pos(2, 4));
    e.key(charKey('1'), CtrlShift);
    EXPECT_EQ(markerLine(e.model, 1), 2);
    EXPECT_EQ(e.model.bookmarks().shownOn(Line(2)), 1);

    // Setting the same bookmark on another line moves it there.
    e.model.setSelection(pos(3, 3), pos(3, 3));
    e.key(charKey('1'), CtrlShift);
    EXPECT_EQ(markerLine(e.model, 1), 3);
    // Another bookmark on the same line: the gutter shows the lower number.
    e.key(charKey('0'), CtrlShift);
    EXPECT_EQ(e.model.bookmarks().shownOn(Line(3)), 0);

    // Going there puts the caret at the start of the marked line.
    e.key(Key::Home, Ctrl);
    e.key(charKey('1'), Ctrl);
    EXPECT_EQ(e.model.caret(), pos(3, 0));
    EXPECT_FALSE(e.model.hasSelection());

    // The same bookmark on its own line again removes it; going to a removed
    // or never set bookmark leaves the caret where it is.
    e.key(charKey('1'), CtrlShift);
    EXPECT_EQ(markerLine(e.model, 1), std::nullopt);
    EXPECT_EQ(e.model.bookmarks().shownOn(Line(3)), 0);
    e.key(Key::Home, Ctrl);
    e.key(charKey('1'), Ctrl);
    e.key(charKey('7'), Ctrl);
    EXPECT_EQ(e.model.caret(), pos(0, 0));
    // Setting and going are no edits: nothing to undo.
    EXPECT_FALSE(e.model.canUndo());
}

TEST(BookmarksTest, GoingToABookmarkScrollsItIntoView) {
    std::vector<std::string> lines(200, "x");
    Editor e(lines, pos(150, 0));
    e.model.setPageHeight(10);
    e.key(charKey('5'), CtrlShift);
    e.key(Key::Home, Ctrl);
    EXPECT_EQ(e.model.topLine(), Line(0));
    e.key(charKey('5'), Ctrl);
    EXPECT_EQ(e.model.caret(), pos(150, 0));
    EXPECT_LE(e.model.topLine(), Line(150));
    EXPECT_GT(e.model.topLine() + e.model.pageHeight(), Line(150));
}

TEST(BookmarksTest, AnEmptyTextTakesNoBookmarkAndANewTextRemovesThemAll) {
    Editor e({});
    e.model.document().clear();
    e.key(charKey('3'), CtrlShift);
    EXPECT_EQ(markerLine(e.model, 3), std::nullopt);
    e.model.checkInvariants();

    vemra::test::openText(e.model.document(), "a\nb\nc\n");
    e.model.setSelection(pos(2, 0), pos(2, 0));
    e.key(charKey('3'), CtrlShift);
    ASSERT_EQ(markerLine(e.model, 3), 2);
    vemra::test::openText(e.model.document(), "one line\n");
    EXPECT_EQ(markerLine(e.model, 3), std::nullopt);
    e.model.checkInvariants();
}

// Bookmark 1 on line 2 ("  two") and bookmark 2 on line 3 ("  three") of
// five lines; each edit is done as the user does it, then the bookmarks are where
// their text went, or gone with their line.
struct EditCase {
    const char* name;
    std::function<void(Editor&)> edit;
    std::optional<int64_t> one;
    std::optional<int64_t> two;
};

void at(Editor& e, int64_t line, int64_t byte) { e.model.setSelection(pos(line, byte), pos(line, byte)); }

TEST(BookmarksTest, FollowTheirLinesThroughEdits) {
    const std::vector<EditCase> cases = {
        {"line break typed above",
         [](Editor& e) {
             at(e, 0, 4);
             e.key(Key::Return);
         },
         3, 4},
        {"line break at the start of the line carries it down",
         [](Editor& e) {
             at(e, 2, 0);
             e.key(Key::Return);
         },
         3, 4},
        {"line break inside the line keeps it",
         [](Editor& e) {
             at(e, 2, 4);
             e.key(Key::Return);
         },
         2, 4},
        {"line break at the end of the line keeps it",
         [](Editor& e) {
             at(e, 2, 5);
             e.key(Key::Return);
         },
         2, 4},
        {"typing on the line keeps it",
         [](Editor& e) {
             at(e, 2, 2);
             e.type("x");
         },
         2, 3},
        {"line deleted above",
         [](Editor& e) {
             at(e, 0, 0);
             e.key(charKey('Y'), Ctrl);
         },
         1, 2},
        {"its own line deleted",
         [](Editor& e) {
             at(e, 2, 1);
             e.key(charKey('Y'), Ctrl);
         },
         std::nullopt, 2},
        {"joined to the line above by Backspace",
         [](Editor& e) {
             at(e, 2, 0);
             e.key(Key::Backspace);
         },
         1, 2},
        {"the line below joined to it",
         [](Editor& e) {
             at(e, 2, 5);
             e.key(Key::Delete);
         },
         2, 2},
        {"whole lines selected and deleted",
         [](Editor& e) {
             e.model.setSelection(pos(1, 0), pos(3, 0));
             e.key(Key::Delete);
         },
         std::nullopt, 1},
        {"a selection from inside one line to inside another",
         [](Editor& e) {
             e.model.setSelection(pos(1, 2), pos(3, 3));
             e.key(Key::Delete);
         },
         std::nullopt, 1},
        {"lines pasted above",
         [](Editor& e) {
             at(e, 1, 0);
             e.model.paste("p\nq\n");
         },
         4, 5},
        {"edits below change nothing",
         [](Editor& e) {
             at(e, 4, 0);
             e.key(Key::Return);
             e.key(charKey('Y'), Ctrl);
         },
         2, 3},
        {"lines the program puts in above", [](Editor& e) { e.model.document().insert(Line(0), "{ a }\n{ b }"); }, 4, 5},
        {"undo of a line break typed at its start",
         [](Editor& e) {
             at(e, 2, 0);
             e.key(Key::Return);
             e.key(charKey('Z'), Ctrl);
         },
         2, 3},
        {"undo of a line break typed above",
         [](Editor& e) {
             at(e, 0, 4);
             e.key(Key::Return);
             e.key(charKey('Z'), Ctrl);
         },
         2, 3},
        {"redo of a line break typed above",
         [](Editor& e) {
             at(e, 0, 4);
             e.key(Key::Return);
             e.key(charKey('Z'), Ctrl);
             e.key(charKey('Z'), CtrlShift);
         },
         3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e({"zero", "one", "  two", "  three", "four"}, pos(2, 0));
        e.key(charKey('1'), CtrlShift);
        at(e, 3, 0);
        e.key(charKey('2'), CtrlShift);
        c.edit(e);
        EXPECT_EQ(markerLine(e.model, 1), c.one);
        EXPECT_EQ(markerLine(e.model, 2), c.two);
        e.model.checkInvariants();
    }
}

// An edit made while no bookmark was set keeps none for its undo step, so
// Undo and Redo move a bookmark set since only as they move its line.
TEST(BookmarksTest, ABookmarkSetAfterAnEditFollowsItsLineThroughUndoAndRedo) {
    Editor e({"zero", "one", "two"}, pos(0, 4));
    e.key(Key::Return);
    at(e, 3, 0);
    e.key(charKey('1'), CtrlShift);
    ASSERT_EQ(e.model.document().lineText(Line(3)), "two");
    e.key(charKey('Z'), Ctrl);
    EXPECT_EQ(markerLine(e.model, 1), 2);
    e.key(charKey('Z'), CtrlShift);
    EXPECT_EQ(markerLine(e.model, 1), 3);
    e.model.checkInvariants();
}

}  // namespace
}  // namespace vemra::editor
