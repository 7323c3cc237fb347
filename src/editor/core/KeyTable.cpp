// The standard key table of the editor, written out as rows.
#include "editor/core/KeyTable.h"

#include <algorithm>

namespace vemra::editor {
namespace {

using namespace modifiers;

// Maps key and modifier pairs to editor commands through a hash map whose 64-bit slot packs the
// key above the low eight modifier bits. The rows below and a loop over the digits are fed through
// bind() to build the standard table, which callers can then alter with bind() and unbind().
// find() and unbind() build the slot the same way, so a lookup matches the exact modifier set;
// bindings() unpacks slots into rows again. Several rows may name one command, as Ctrl+C and
// Ctrl+Insert do for Copy, but if two rows shared a key and modifiers, the later would win.
constexpr KeyBinding kStandard[] = {
    {Key::Left, None, Command::Left},
    {Key::Right, None, Command::Right},
    {Key::Up, None, Command::Up},
    {Key::Down, None, Command::Down},
    {Key::Left, Shift, Command::SelLeft},
    {Key::Right, Shift, Command::SelRight},
    {Key::Up, Shift, Command::SelUp},
    {Key::Down, Shift, Command::SelDown},
    {Key::Left, Ctrl, Command::WordLeft},
    {Key::Right, Ctrl, Command::WordRight},
    {Key::Left, CtrlShift, Command::SelWordLeft},
    {Key::Right, CtrlShift, Command::SelWordRight},
    {Key::Up, Ctrl, Command::ScrollUp},
    {Key::Down, Ctrl, Command::ScrollDown},
    {Key::PageUp, None, Command::PageUp},
    {Key::PageDown, None, Command::PageDown},
    {Key::PageUp, Shift, Command::SelPageUp},
    {Key::PageDown, Shift, Command::SelPageDown},
    {Key::PageUp, Ctrl, Command::PageTop},
    {Key::PageDown, Ctrl, Command::PageBottom},
    {Key::PageUp, CtrlShift, Command::SelPageTop},
    {Key::PageDown, CtrlShift, Command::SelPageBottom},
    {Key::Home, None, Command::LineStart},
    {Key::End, None, Command::LineEnd},
    {Key::Home, Shift, Command::SelLineStart},
    {Key::End, Shift, Command::SelLineEnd},
    {Key::Home, Ctrl, Command::EditorTop},
    {Key::End, Ctrl, Command::EditorBottom},
    {Key::Home, CtrlShift, Command::SelEditorTop},
    {Key::End, CtrlShift, Command::SelEditorBottom},
    {Key::Up, ShiftAlt, Command::ColSelUp},
    {Key::Down, ShiftAlt, Command::ColSelDown},
    {Key::Left, ShiftAlt, Command::ColSelLeft},
    {Key::Right, ShiftAlt, Command::ColSelRight},
    {Key::PageUp, ShiftAlt, Command::ColSelPageUp},
    {Key::PageDown, ShiftAlt, Command::ColSelPageDown},
    {Key::PageUp, CtrlShiftAlt, Command::ColSelPageTop},
    {Key::PageDown, CtrlShiftAlt, Command::ColSelPageBottom},
    {Key::Home, ShiftAlt, Command::ColSelLineStart},
    {Key::End, ShiftAlt, Command::ColSelLineEnd},
    {Key::Home, CtrlShiftAlt, Command::ColSelEditorTop},
    {Key::End, CtrlShiftAlt, Command::ColSelEditorBottom},
    {charKey('N'), CtrlShift, Command::NormalSelect},
    {charKey('C'), CtrlShift, Command::ColumnSelect},
    {charKey('L'), CtrlShift, Command::LineSelect},
    {charKey('A'), Ctrl, Command::SelectAll},
    {charKey('C'), Ctrl, Command::Copy},
    {Key::Insert, Ctrl, Command::Copy},
    {charKey('X'), Ctrl, Command::Cut},
    {Key::Delete, Shift, Command::Cut},
    {charKey('V'), Ctrl, Command::Paste},
    {Key::Insert, Shift, Command::Paste},
    {charKey('Z'), Ctrl, Command::Undo},
    {Key::Backspace, Alt, Command::Undo},
    {charKey('Z'), CtrlShift, Command::Redo},
    {Key::Backspace, ShiftAlt, Command::Redo},
    {Key::Delete, None, Command::DeleteChar},
    {Key::Backspace, None, Command::DeleteLastChar},
    {Key::Backspace, Shift, Command::DeleteLastChar},
    {Key::Backspace, Ctrl, Command::DeleteLastWord},
    {charKey('T'), Ctrl, Command::DeleteWord},
    {charKey('Y'), Ctrl, Command::DeleteLine},
    {charKey('Y'), CtrlShift, Command::DeleteEol},
    {Key::Return, None, Command::LineBreak},
    {charKey('M'), Ctrl, Command::LineBreak},
    {charKey('N'), Ctrl, Command::InsertLine},
    {Key::Insert, None, Command::ToggleMode},
    {Key::Tab, None, Command::Tab},
    {Key::Tab, Shift, Command::ShiftTab},
    {charKey('I'), CtrlShift, Command::BlockIndent},
    {charKey('U'), CtrlShift, Command::BlockUnindent},
    {charKey('B'), CtrlShift, Command::MatchBracket},
    {charKey('M'), Alt, Command::ToggleMarkupWord},
    // Folding of the block at the caret: the keys with codes 45 and 43.
    {charKey('-'), ShiftAlt, Command::FoldCurrent},
    {charKey('+'), ShiftAlt, Command::UnfoldCurrent},
    {Key::Space, Ctrl, Command::CompletionExecute},
    {Key::Space, Shift, Command::AutoCompletionExecute},
};

// Counts i enumerators on from first, so each run used with it must stay consecutive and ascending
// in Command: nth(Command::SetMarker0, 3) is the value three above SetMarker0. The result is not
// range-checked.
Command nth(Command first, int i) { return static_cast<Command>(static_cast<int>(first) + i); }

}  // namespace

// Returns a fresh table by value, so changing one caller's bindings leaves other tables as they
// were.
KeyTable KeyTable::standard() {
    KeyTable t;
    for (const auto& b : kStandard) t.bind(b.key, b.modifiers, b.command);
    // Each digit gets three bindings told apart by modifiers alone. For d = 3 the key is '3'
    // (0x33), giving slots 0x3303 for Ctrl+Shift, 0x3302 for Ctrl and 0x3305 for Shift+Alt. No row
    // above uses a digit, so nothing is overwritten.
    for (int d = 0; d <= 9; ++d) {
        const Key digit = charKey(static_cast<char32_t>('0' + d));
        t.bind(digit, CtrlShift, nth(Command::SetMarker0, d));
        t.bind(digit, Ctrl, nth(Command::GotoMarker0, d));
        t.bind(digit, ShiftAlt, nth(Command::FoldLevel0, d));
    }
    return t;
}

// There is no fallback to fewer modifiers: with only Ctrl+Left bound, Ctrl+Shift+Left yields
// nullopt. Letters must arrive in upper case, as charKey() makes them, or the slot differs.
std::optional<Command> KeyTable::find(Key key, Modifiers modifiers) const {
    const auto it = table_.find(slot(key, modifiers));
    if (it == table_.end()) return std::nullopt;
    return it->second;
}

void KeyTable::bind(Key key, Modifiers modifiers, Command command) { table_[slot(key, modifiers)] = command; }

// Erasing a slot that is not in the map does nothing, so no prior find() is needed.
void KeyTable::unbind(Key key, Modifiers modifiers) { table_.erase(slot(key, modifiers)); }

std::vector<KeyBinding> KeyTable::bindings() const {
    // The map's iteration order is unspecified and its keys are const, so the entries are copied
    // into pairs that can be sorted.
    std::vector<std::pair<uint64_t, Command>> rows(table_.begin(), table_.end());
    // The key fills the high bits, so comparing slots compares keys first and modifiers second.
    // Slots are unique, so ties cannot occur.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<KeyBinding> out;
    out.reserve(rows.size());
    // Reverses slot(), and must change along with it: 0x4102 splits into key 0x41 ('A') and
    // modifiers 2 (Ctrl).
    for (const auto& [s, c] : rows) out.push_back({static_cast<Key>(s >> 8), static_cast<Modifiers>(s & 0xFF), c});
    return out;
}

}  // namespace vemra::editor
