// Undo and redo: edits of one kind group into one step, caret and selection come back, the text comes back byte for byte.
#include <gtest/gtest.h>

#include "EditorTesting.h"
#include "support/ProgramEdits.h"
#include "support/TempDir.h"

namespace vemra::editor {
namespace {

using namespace std::string_literals;
using test::Editor;
using test::pos;
using test::pressTimes;
using Lines = std::vector<std::string>;
constexpr auto Ctrl = Modifiers::Ctrl;
constexpr auto Shift = Modifiers::Shift;
constexpr auto Alt = Modifiers::Alt;

void typeChars(Editor& e, const std::string& s) {
    for (char c : s) e.type(std::string(1, c));
}

TEST(Undo, ATypedWordUndoesInOneStep) {
    Editor e({"begin", "end."}, pos(0, 5));
    typeChars(e, " writeln");
    e.key(charKey('Z'), Ctrl);
    EXPECT_EQ(e.lines(), (Lines{"begin", "end."}));
    EXPECT_EQ(e.model.caret(), pos(0, 5));
    EXPECT_FALSE(e.model.canUndo());
}

TEST(Undo, EachKindOfEditAndEachCaretMoveStartsANewStep) {
    Editor e({"x"}, pos(0, 1));
    typeChars(e, "abc");
    pressTimes(e.model, 2, Key::Backspace);  // "xa"
    typeChars(e, "Q");                       // "xaQ"
    e.key(Key::Left);
    typeChars(e, "R");   // "xaRQ"
    e.key(Key::Delete);  // "xaR"
    e.key(Key::Delete);  // nothing left to delete
    const Lines steps[] = {{"xaRQ"}, {"xaQ"}, {"xa"}, {"xabc"}, {"x"}};
    for (const auto& expected : steps) {
        ASSERT_TRUE(e.model.undo());
        EXPECT_EQ(e.lines(), expected);
    }
    EXPECT_FALSE(e.model.undo());
}

TEST(Undo, WithoutGroupUndoEveryKeystrokeIsAStep) {
    Editor e({""}, pos(0, 0));
    EditorOptions o;
    o.groupUndo = false;
    e.model.setOptions(o);
    typeChars(e, "ab");
    e.model.undo();
    EXPECT_EQ(e.lines(), (Lines{"a"}));
}

TEST(Undo, RestoresCaretAndSelection) {
    Editor e({"one two three"}, pos(0, 0));
    e.model.setSelection(pos(0, 4), pos(0, 7));
    e.type("2");
    EXPECT_EQ(e.lines()[0], "one 2 three");
    e.key(Key::Backspace, Alt);  // Alt+Backspace is undo as well
    EXPECT_EQ(e.lines()[0], "one two three");
    EXPECT_EQ(e.model.anchor(), pos(0, 4));
    EXPECT_EQ(e.model.caret(), pos(0, 7));
    e.key(charKey('Z'), Ctrl | Shift);
    EXPECT_EQ(e.lines()[0], "one 2 three");
    EXPECT_EQ(e.model.caret(), pos(0, 5));
    EXPECT_FALSE(e.model.hasSelection());
}

TEST(Undo, RedoRepeatsUndoneStepsUntilANewEditClearsThem) {
    Editor e({"a"}, pos(0, 1));
    typeChars(e, "bc");
    e.key(Key::Return);
    typeChars(e, "d");
    e.model.undo();
    e.model.undo();
    EXPECT_EQ(e.lines(), (Lines{"abc"}));
    e.key(Key::Backspace, Shift | Alt);  // redo
    EXPECT_EQ(e.lines(), (Lines{"abc", ""}));
    EXPECT_EQ(e.model.caret(), pos(1, 0));
    typeChars(e, "x");
    EXPECT_FALSE(e.model.canRedo());
    EXPECT_FALSE(e.model.redo());
    EXPECT_EQ(e.lines(), (Lines{"abc", "x"}));
}

TEST(Undo, UndoingEverythingGivesBackTheLoadedBytes) {
    vemra::test::TempDir dir;
    const std::string loaded = " program x; \r\n\tvar \xC0\xFF\0 y;  \n\xD0\x9F\xD1\x80\xD0\xB8\n\n"s;
    EditorModel m;
    vemra::test::openFile(m.document(), dir.write("in.pas", loaded));
    const std::string normalised = m.document().text();

    m.setSelection(pos(1, 3), pos(1, 3));
    m.typeText("\xD0\xAF  ");
    m.execute(Command::LineBreak);
    m.execute(Command::Tab);
    m.paste("a\r\nb\rc");
    m.execute(Command::Down);
    m.execute(Command::DeleteLine);
    m.execute(Command::SelectAll);
    m.execute(Command::BlockIndent);
    m.execute(Command::EditorTop);
    m.execute(Command::DeleteWord);
    m.execute(Command::DeleteLastChar);
    m.setSelection(pos(0, 2), pos(2, 1));
    m.cut();
    m.document().insert(Line(1), "program line  ");
    m.execute(Command::DeleteEol);
    m.execute(Command::Down);
    while (m.undo()) {}
    EXPECT_EQ(m.document().text(), normalised);
    test::save(m.document(), dir.file("out.pas"));
    EXPECT_EQ(vemra::test::TempDir::read(dir.file("out.pas")),
              " program x; \n\tvar \xC0\xFF\0 y;  \n\xD0\x9F\xD1\x80\xD0\xB8\n\n"s);
    for (int64_t i = 0; i < m.document().lineCount(); ++i) EXPECT_EQ(m.document().changeState(Line(i)), ChangeState::Unchanged);
}

TEST(Undo, RunsOfDeletesAcrossLineBreaksUndoExactly) {
    // Each run deletes through line breaks and empty lines, where merged
    // records change from touching parts of lines to whole lines.
    struct Case {
        Position caret;
        Key key;
        int times;
    };
    const Case cases[] = {
        {pos(1, 0), Key::Backspace, 3},  // "cd" joins "ab", then "b" and "a" go
        {pos(2, 0), Key::Backspace, 2},  // through the empty line
        {pos(2, 0), Key::Delete, 3},     // the empty line, then "cd"
        {pos(0, 2), Key::Delete, 4},
    };
    for (const auto& c : cases) {
        Editor e({"ab", "", "cd", "ef"}, c.caret);
        pressTimes(e.model, c.times, c.key);
        e.model.undo();
        EXPECT_EQ(e.lines(), (Lines{"ab", "", "cd", "ef"})) << c.caret.line.value << ":" << c.caret.byte.value;
        for (int64_t i = 0; i < 4; ++i) EXPECT_EQ(e.model.document().changeState(Line(i)), ChangeState::Unchanged);
    }
}

TEST(Undo, TrimmedBlanksComeBackWithTheTypingThatLeftThem) {
    Editor e({"a", "b"}, pos(0, 1));
    typeChars(e, "x  ");
    e.key(Key::Down);
    EXPECT_EQ(e.lines(), (Lines{"ax", "b"}));
    e.model.undo();
    EXPECT_EQ(e.lines(), (Lines{"a", "b"}));
    e.model.redo();
    EXPECT_EQ(e.lines(), (Lines{"ax", "b"}));
    EXPECT_EQ(e.model.caret(), pos(0, 2));
    EXPECT_EQ(e.model.caretColumn(), Column(4));  // where the typing ended, beyond the trimmed end
}

TEST(Undo, LoadingStartsAFreshHistory) {
    Editor e({"a"}, pos(0, 1));
    typeChars(e, "b");
    vemra::test::openText(e.model.document(), "new\n");
    EXPECT_FALSE(e.model.canUndo());
    EXPECT_EQ(e.model.caret(), pos(0, 0));
}

// A new text or a cleared history inside an open group: the group's later
// edits start a step of their own instead of adding to one that is gone.
TEST(Undo, ANewTextInsideAnOpenGroupLeavesTheGroupSound) {
    for (int how = 0; how < 2; ++how) {
        Editor e({"a"}, pos(0, 0));
        Document& doc = e.model.document();
        e.model.beginUndoGroup();
        doc.insert(Line(0), "x");
        if (how == 0) vemra::test::openText(doc, "b\n");
        else e.model.clearUndo();
        doc.insert(Line(0), "y");
        e.model.endUndoGroup();
        doc.checkInvariants();
        ASSERT_TRUE(e.model.undo());
        EXPECT_EQ(e.lines(), how == 0 ? Lines({"b"}) : Lines({"x", "a"}));
        EXPECT_FALSE(e.model.canUndo());
    }
}

TEST(Undo, ReplacingTheWholeTextIsOneStepThatSwapsTheTextsBack) {
    vemra::test::TempDir dir;
    Editor e({"mine", "x"}, pos(1, 1));
    typeChars(e, "y");
    auto& doc = e.model.document();
    doc.replaceAll({"new", "text"}, ChangeState::Unchanged);
    EXPECT_EQ(e.lines(), (Lines{"new", "text"}));
    EXPECT_EQ(e.model.caret(), pos(0, 0));
    EXPECT_EQ(doc.changeState(Line(1)), ChangeState::Unchanged);

    // Typing after it is a step of its own.
    typeChars(e, "z");
    ASSERT_TRUE(e.model.undo());
    EXPECT_EQ(e.lines(), (Lines{"new", "text"}));
    ASSERT_TRUE(e.model.undo());
    EXPECT_EQ(e.lines(), (Lines{"mine", "xy"}));
    EXPECT_EQ(e.model.caret(), pos(1, 2));
    EXPECT_EQ(doc.changeState(Line(1)), ChangeState::Modified);

    // Saved over in between, the new text comes back as differing from the file.
    test::save(doc, dir.file("s.pas"));
    ASSERT_TRUE(e.model.redo());
    EXPECT_EQ(e.lines(), (Lines{"new", "text"}));
    EXPECT_EQ(doc.changeState(Line(0)), ChangeState::Modified);
    ASSERT_TRUE(e.model.undo());
    EXPECT_EQ(e.lines(), (Lines{"mine", "xy"}));
    EXPECT_EQ(doc.changeState(Line(1)), ChangeState::Saved);
    doc.checkInvariants();
}

// The file a text came from goes back and forth with it, and listeners hear of it.
TEST(Undo, AWholeTextBringsItsOriginBackWithIt) {
    struct Counter : LineChangeListener {
        int restored = 0;
        void linesReplaced(Line, int64_t, int64_t) override {}
        void originRestored() override { ++restored; }
    } counter;
    Document doc;
    doc.addListener(&counter);
    doc.replaceAll({"a"}, ChangeState::Unchanged, "/x/a.pas");
    doc.replaceAll({"b"}, ChangeState::Unchanged, "/x/b.pas");
    doc.replaceAll({"template"}, ChangeState::Modified);  // keeps the name
    EXPECT_EQ(doc.origin(), "/x/b.pas");
    doc.setOrigin("/x/c.pas");  // saved under a new name
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.origin(), "/x/c.pas");
    EXPECT_EQ(counter.restored, 0) << "the text changed, its file did not";
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.origin(), "/x/a.pas");
    EXPECT_EQ(counter.restored, 1);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.origin(), "/x/c.pas");
    EXPECT_EQ(counter.restored, 2);
    doc.removeListener(&counter);
}

}  // namespace
}  // namespace vemra::editor
