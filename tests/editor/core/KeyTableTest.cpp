// The standard key table: what is no command, every command reachable, bindings changed; what each key does is walked in the view.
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
