// The key table: which command a key with modifiers runs in the editor.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/core/Command.h"
#include "editor/core/Key.h"

namespace vemra::editor {

struct KeyBinding {
    Key key = Key::None;
    Modifiers modifiers = Modifiers::None;
    Command command = Command::Left;
    bool operator==(const KeyBinding&) const = default;
};

// A key with a given set of modifiers runs at most one command; binding it
// again replaces the command. Keys without a binding (plain characters above
// all) are typed text, which the view hands to EditorModel::typeText.
class KeyTable {
public:
    KeyTable() = default;

    // The editor's standard table: caret moves, selection, clipboard, undo,
    // deletes, indentation, bookmarks, folding, markup and completion keys.
    static KeyTable standard();

    std::optional<Command> find(Key key, Modifiers modifiers) const;
    void bind(Key key, Modifiers modifiers, Command command);
    void unbind(Key key, Modifiers modifiers);
    // All bindings, ordered by key and then modifiers.
    std::vector<KeyBinding> bindings() const;

private:
    static uint64_t slot(Key key, Modifiers modifiers) {
        return (static_cast<uint64_t>(key) << 8) | static_cast<uint64_t>(modifiers);
    }
    std::unordered_map<uint64_t, Command> table_;
};

}  // namespace vemra::editor
