// The standard key table: every key with its modifiers runs the command the editor's users know.
#include "editor/core/KeyTable.h"

#include <gtest/gtest.h>

#include <set>

namespace vemra::editor {
namespace {

// These short names keep the rows below readable. Modifiers held together are joined with | into
// one value, such as Ctrl | Shift, and a lookup takes that value as a whole.
constexpr auto None = Modifiers::None;
constexpr auto Shift = Modifiers::Shift;
constexpr auto Ctrl = Modifiers::Ctrl;
constexpr auto Alt = Modifiers::Alt;

TEST(KeyTable, StandardTableMapsKeysToCommands) {
    const KeyTable table = KeyTable::standard();
    // One command may have several keys: Copy is reached by Ctrl+C and Ctrl+Insert, so each way in
    // needs its own row. Letters appear in both cases, charKey('n') beside charKey('C'), so a
    // lower-case letter must find its binding too. The marker rows are samples, with digits such
    // as 0 and 9 standing in for the rest.
    const KeyBinding rows[] = {
        {Key::Left, None, Command::Left},
        {Key::Down, Shift, Command::SelDown},
        {Key::Right, Ctrl | Shift, Command::SelWordRight},
        {Key::Up, Ctrl, Command::ScrollUp},
        {Key::PageDown, Shift, Command::SelPageDown},
        {Key::PageUp, Ctrl, Command::PageTop},
        {Key::PageDown, Ctrl | Shift, Command::SelPageBottom},
        {Key::Home, None, Command::LineStart},
        {Key::End, Ctrl | Shift, Command::SelEditorBottom},
        {Key::Left, Shift | Alt, Command::ColSelLeft},
        {Key::PageDown, Ctrl | Shift | Alt, Command::ColSelPageBottom},
        {Key::End, Shift | Alt, Command::ColSelLineEnd},
        {Key::Home, Ctrl | Shift | Alt, Command::ColSelEditorTop},
        {charKey('n'), Ctrl | Shift, Command::NormalSelect},
        {charKey('C'), Ctrl | Shift, Command::ColumnSelect},
        {charKey('L'), Ctrl | Shift, Command::LineSelect},
        {charKey('A'), Ctrl, Command::SelectAll},
        {charKey('C'), Ctrl, Command::Copy},
        {Key::Insert, Ctrl, Command::Copy},
        {charKey('x'), Ctrl, Command::Cut},
        {Key::Delete, Shift, Command::Cut},
        {charKey('V'), Ctrl, Command::Paste},
        {Key::Insert, Shift, Command::Paste},
        {charKey('Z'), Ctrl, Command::Undo},
        {Key::Backspace, Alt, Command::Undo},
        {charKey('Z'), Ctrl | Shift, Command::Redo},
        {Key::Backspace, Shift | Alt, Command::Redo},
        {Key::Delete, None, Command::DeleteChar},
        {Key::Backspace, None, Command::DeleteLastChar},
        {Key::Backspace, Shift, Command::DeleteLastChar},
        {Key::Backspace, Ctrl, Command::DeleteLastWord},
        {charKey('T'), Ctrl, Command::DeleteWord},
        {charKey('Y'), Ctrl, Command::DeleteLine},
        {charKey('Y'), Ctrl | Shift, Command::DeleteEol},
        {Key::Return, None, Command::LineBreak},
        {charKey('M'), Ctrl, Command::LineBreak},
        {charKey('N'), Ctrl, Command::InsertLine},
        {Key::Insert, None, Command::ToggleMode},
        {Key::Tab, None, Command::Tab},
        {Key::Tab, Shift, Command::ShiftTab},
        {charKey('I'), Ctrl | Shift, Command::BlockIndent},
        {charKey('U'), Ctrl | Shift, Command::BlockUnindent},
        {charKey('B'), Ctrl | Shift, Command::MatchBracket},
        {charKey('0'), Ctrl | Shift, Command::SetMarker0},
        {charKey('9'), Ctrl | Shift, Command::SetMarker9},
        {charKey('0'), Ctrl, Command::GotoMarker0},
        {charKey('5'), Ctrl, Command::GotoMarker5},
        {charKey('1'), Shift | Alt, Command::FoldLevel1},
        {charKey('0'), Shift | Alt, Command::FoldLevel0},
        {static_cast<Key>(45), Shift | Alt, Command::FoldCurrent},
        {static_cast<Key>(43), Shift | Alt, Command::UnfoldCurrent},
        {charKey('M'), Alt, Command::ToggleMarkupWord},
        {Key::Space, Ctrl, Command::CompletionExecute},
        {Key::Space, Shift, Command::AutoCompletionExecute},
    };
    // The lookup gives an optional, and an empty one equals no command, so a lost binding fails
    // here just as a wrong one does. EXPECT lets the remaining rows run, and the command's name
    // tells which row failed.
    for (const auto& r : rows)
        EXPECT_EQ(table.find(r.key, r.modifiers), r.command) << commandName(r.command);
}

TEST(KeyTable, PlainCharactersAndUnlistedCombinationsAreNotCommands) {
    const KeyTable table = KeyTable::standard();
    // Modifiers have to match exactly: Return alone breaks the line but Shift+Return finds
    // nothing, and Alt+Z is not taken for Ctrl+Z. The list type is spelled out because nested
    // braces have no type that the loop could deduce.
    for (const auto& [key, mods] : std::initializer_list<std::pair<Key, Modifiers>>{
             {charKey('a'), None}, {Key::Space, None}, {charKey('Z'), Alt}, {Key::Return, Shift}, {charKey('Q'), Ctrl}})
        EXPECT_FALSE(table.find(key, mods).has_value());
}

TEST(KeyTable, EveryCommandHasAKeyAndBindingsCanBeChanged) {
    KeyTable table = KeyTable::standard();
    // A set counts a command once however many keys lead to it, so Ctrl+C and Ctrl+Insert add one
    // entry between them.
    std::set<Command> bound;
    for (const auto& b : table.bindings()) bound.insert(b.command);
    // A new command that is counted in kCommandCount but gets no key in the standard table makes
    // this fail.
    EXPECT_EQ(static_cast<int>(bound.size()), kCommandCount);

    // The changes come after the count because taking a key away could leave its command without
    // one. BlockIndent already has Ctrl+Shift+I, so this gives it a further key.
    table.bind(Key::Tab, Modifiers::Ctrl, Command::BlockIndent);
    table.unbind(Key::Insert, None);
    EXPECT_EQ(table.find(Key::Tab, Modifiers::Ctrl), Command::BlockIndent);
    EXPECT_FALSE(table.find(Key::Insert, None).has_value());
}

}  // namespace
}  // namespace vemra::editor
