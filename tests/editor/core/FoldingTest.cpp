// Tests of folding in the model: shown rows, the fold commands, caret moves around folds, folds under edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTesting.h"
#include "editor/core/FoldState.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using test::Editor;
using test::pos;

// Rows and lines agree both ways, nested and overlapping folds included.
TEST(FoldStateTest, RowsSkipTheHiddenLines) {
    FoldState s;
    s.add({Line(2), Line(5), Line(5)});     // hides 3..5
    s.add({Line(3), Line(4), Line(4)});     // nested: hides nothing more
    s.add({Line(5), Line(8), Line(9)});     // overlaps the first: hides 6..8
    s.add({Line(12), Line(13), Line(13)});  // hides 13
    const std::vector<int64_t> shown = {0, 1, 2, 9, 10, 11, 12, 14, 15};
    for (size_t row = 0; row < shown.size(); ++row) {
        EXPECT_EQ(s.lineAtRow(static_cast<int64_t>(row)), Line(shown[row])) << "row " << row;
        EXPECT_EQ(s.rowOf(Line(shown[row])), static_cast<int64_t>(row));
        EXPECT_FALSE(s.hidden(Line(shown[row])));
    }
    for (int64_t hidden : {3, 4, 5, 6, 7, 8, 13}) {
        EXPECT_TRUE(s.hidden(Line(hidden))) << hidden;
        EXPECT_LT(s.shownLine(Line(hidden)), Line(hidden));
    }
    EXPECT_EQ(s.shownLine(Line(7)), Line(2));
    EXPECT_EQ(s.rowCount(16), 9);
    EXPECT_EQ(s.lineAtRow(9), Line(16)) << "past the text rows count on one to one";
    s.checkInvariants(16);
}

const std::vector<std::string> kProgram = {
    "program P;",    // 0
    "procedure A;",  // 1
    "begin",         // 2
    "  if x then",   // 3
    "  begin",       // 4
    "    y;",        // 5
    "  end;",        // 6
    "end;",          // 7
    "begin",         // 8
    "  A;",          // 9
    "end.",          // 10
};

// Lists the folds in the order the model keeps them. The expected lists are ascending, so a change
// of that order fails these tests too.
std::vector<int64_t> foldStarts(const EditorModel& m) {
    std::vector<int64_t> out;
    for (const Fold& f : m.folds().folds()) out.push_back(f.start.value);
    return out;
}

TEST(FoldingTest, LevelsFoldThatDeepAndDeeper) {
    struct Case {
        Command command;
        std::vector<int64_t> folded;
    };
    const Case cases[] = {
        {Command::FoldLevel1, {1, 2, 4, 8}},  // every block; the inner ones show when the outer opens
        {Command::FoldLevel2, {2, 4}},        // the routine's body; the inner begin is folded too, inside it
        {Command::FoldLevel3, {4}},          {Command::FoldLevel4, {}}, {Command::FoldLevel0, {}},
    };
    for (const Case& c : cases) {
        Editor e(kProgram, pos(9, 2));
        e.model.execute(Command::FoldLevel1);  // whatever was folded before, a level gives the same result
        e.model.execute(c.command);
        EXPECT_EQ(foldStarts(e.model), c.folded) << commandName(c.command);
        EXPECT_NO_THROW(e.model.checkInvariants());
    }
}

TEST(FoldingTest, FoldingAroundTheCaretTakesItToTheBlocksFirstLine) {
    Editor e(kProgram, pos(5, 4));
    e.model.execute(Command::FoldCurrent);
    EXPECT_EQ(foldStarts(e.model), (std::vector<int64_t>{4}));
    EXPECT_EQ(e.model.caret().line, Line(4));
    // Again: the next block out.
    e.model.execute(Command::FoldCurrent);
    EXPECT_EQ(foldStarts(e.model), (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(e.model.caret().line, Line(2));
    e.model.execute(Command::UnfoldCurrent);
    // Only the fold headed by the caret's line opens; the one nested in it stays closed.
    EXPECT_EQ(foldStarts(e.model), (std::vector<int64_t>{4}));
    e.model.execute(Command::UnfoldCurrent);  // on a line that heads no fold: nothing
    EXPECT_EQ(foldStarts(e.model), (std::vector<int64_t>{4}));
    // Outside every block nothing folds.
    Editor outside(kProgram, pos(0, 0));
    outside.model.execute(Command::FoldCurrent);
    EXPECT_TRUE(outside.model.folds().empty());
}

TEST(FoldingTest, VerticalMovesStepOverAFoldAndJumpsIntoOneUnfoldIt) {
    Editor e(kProgram, pos(1, 0));
    e.model.toggleFold(Line(1));  // hides 2..7
    e.key(Key::Down);
    EXPECT_EQ(e.model.caret().line, Line(8));
    e.key(Key::Up);
    EXPECT_EQ(e.model.caret().line, Line(1));
    e.key(Key::Down, Modifiers::Shift);
    EXPECT_EQ(e.model.caret().line, Line(8)) << "a selection takes the folded block along";
    EXPECT_EQ(foldStarts(e.model), (std::vector<int64_t>{1}));

    // Right at the end of the folded line goes into the block: it opens.
    e.model.setSelection(pos(1, 12), pos(1, 12));
    e.model.setOptions([] {
        EditorOptions o;
        o.scrollPastEol = false;
        return o;
    }());
    e.key(Key::Right);
    EXPECT_EQ(e.model.caret().line, Line(2));
    EXPECT_TRUE(e.model.folds().empty());

    // A click (or a goto) onto a hidden line unfolds too.
    e.model.toggleFold(Line(1));
    e.model.moveCaretTo(Line(5), Column(0), false);
    EXPECT_TRUE(e.model.folds().empty());
    EXPECT_EQ(e.model.caret().line, Line(5));
}

TEST(FoldingTest, PagesAndScrollingCountShownLines) {
    std::vector<std::string> lines = {"program P;"};
    for (int i = 0; i < 30; ++i) {
        lines.push_back("procedure R" + std::to_string(i) + ";");
        lines.push_back("begin");
        lines.push_back("  x;");
        lines.push_back("end;");
    }
    Editor e(lines);
    e.model.setPageHeight(10);
    e.model.execute(Command::FoldLevel1);  // 30 routines, one row each
    // The text has 1 + 30 * 4 = 121 lines; folded, the program line and one row for each routine
    // remain.
    EXPECT_EQ(e.model.rowCount(), 31);
    e.key(Key::PageDown);
    EXPECT_EQ(e.model.caret().line, Line(1 + 4 * 9)) << "ten rows down is the tenth routine";
    // The view moves down by the same ten rows as the caret, counted in shown rows and not in
    // lines.
    EXPECT_EQ(e.model.rowOf(e.model.topLine()), 10);
    e.key(Key::End, Modifiers::Ctrl);  // to the last line: its routine opens
    EXPECT_EQ(e.model.caret().line, Line(120));
    EXPECT_EQ(e.model.folds().folds().size(), 58u) << "the routine and its body fold opened, the others kept";
    EXPECT_NO_THROW(e.model.checkInvariants());
}

TEST(FoldingTest, FoldsFollowEditsAboveInsideAndAcrossThem) {
    struct Case {
        const char* what;
        void (*edit)(EditorModel&);
        std::vector<int64_t> folded;  // starts after the edit
    };
    const Case cases[] = {
        {"lines above move it", [](EditorModel& m) { m.document().insert(Line(0), "{ one }\n{ two }"); }, {3}},
        {"a line below leaves it", [](EditorModel& m) { m.document().insert(Line(9), "  B;"); }, {1}},
        {"a line inside keeps it", [](EditorModel& m) { m.document().insert(Line(5), "    z;"); }, {1}},
        {"its first line edited, still a routine",
         [](EditorModel& m) { vemra::test::replaceLine(m.document(), Line(1), "procedure AB;"); },
         {1}},
        {"its first line no longer opens it", [](EditorModel& m) { vemra::test::replaceLine(m.document(), Line(1), "x;"); }, {}},
        {"its last line deleted", [](EditorModel& m) { vemra::test::removeLine(m.document(), Line(7)); }, {}},
        {"an inner end deleted: the block ends elsewhere",
         [](EditorModel& m) { vemra::test::removeLine(m.document(), Line(6)); },
         {}},
        {"an edit across its start", [](EditorModel& m) { m.document().replace(pos(0, 3), pos(2, 1), "x"); }, {}},
    };
    for (const Case& c : cases) {
        Editor e(kProgram, pos(9, 0));
        e.model.toggleFold(Line(1));
        ASSERT_EQ(foldStarts(e.model), (std::vector<int64_t>{1}));
        c.edit(e.model);
        EXPECT_EQ(foldStarts(e.model), c.folded) << c.what;
        EXPECT_NO_THROW(e.model.checkInvariants()) << c.what;
    }
}

TEST(FoldingTest, UndoBringingTheCaretIntoAFoldOpensIt) {
    Editor e(kProgram, pos(5, 5));
    e.type("z");
    e.model.setSelection(pos(1, 0), pos(1, 0));
    e.model.toggleFold(Line(1));
    ASSERT_FALSE(e.model.folds().empty());
    e.model.undo();
    EXPECT_EQ(e.model.caret().line, Line(5));
    EXPECT_TRUE(e.model.folds().empty());
    EXPECT_NO_THROW(e.model.checkInvariants());
}

TEST(FoldingTest, ANewTextUnfoldsEverything) {
    Editor e(kProgram);
    e.model.execute(Command::FoldLevel1);
    ASSERT_FALSE(e.model.folds().empty());
    vemra::test::openText(e.model.document(), "begin\n  x;\nend.\n");
    EXPECT_TRUE(e.model.folds().empty());
    e.model.execute(Command::FoldLevel1);
    EXPECT_EQ(foldStarts(e.model), (std::vector<int64_t>{0}));
}

}  // namespace
}  // namespace vemra::editor
