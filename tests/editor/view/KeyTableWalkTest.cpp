// Every key of the editor's key table, pressed as a real key event, and what it does to a small text.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "editor/core/KeyTable.h"

namespace vemra::editor {
namespace {

using namespace vemra::test;

using namespace modifiers;

// The key event X delivers for a key with modifiers: with Shift held a
// character key arrives as its shifted character (Ctrl+Shift+1 as '!').
guint keyvalFor(Key key, Modifiers mods) {
    switch (key) {
    case Key::Left: return GDK_KEY_Left;
    case Key::Right: return GDK_KEY_Right;
    case Key::Up: return GDK_KEY_Up;
    case Key::Down: return GDK_KEY_Down;
    case Key::Home: return GDK_KEY_Home;
    case Key::End: return GDK_KEY_End;
    case Key::PageUp: return GDK_KEY_Page_Up;
    case Key::PageDown: return GDK_KEY_Page_Down;
    case Key::Insert: return GDK_KEY_Insert;
    case Key::Delete: return GDK_KEY_Delete;
    case Key::Backspace: return GDK_KEY_BackSpace;
    case Key::Return: return GDK_KEY_Return;
    case Key::Tab: return has(mods, Shift) ? GDK_KEY_ISO_Left_Tab : GDK_KEY_Tab;
    case Key::Escape: return GDK_KEY_Escape;
    case Key::KeypadPlus: return GDK_KEY_KP_Add;
    case Key::KeypadMinus: return GDK_KEY_KP_Subtract;
    case Key::Space: return GDK_KEY_space;
    default: break;
    }
    const auto code = static_cast<gunichar>(key);
    const guint plain = gdk_unicode_to_keyval(g_unichar_tolower(code));
    if (!has(mods, Shift)) return plain;
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    guint shifted = plain;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), plain, &keys, &n) && n > 0) {
        guint v = 0;
        if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_default(), keys[0].keycode, GDK_SHIFT_MASK, keys[0].group, &v,
                                                nullptr, nullptr, nullptr))
            shifted = v;
    }
    g_free(keys);
    return shifted;
}

GdkModifierType gdkMods(Modifiers m) {
    int out = 0;
    if (has(m, Shift)) out |= GDK_SHIFT_MASK;
    if (has(m, Ctrl)) out |= GDK_CONTROL_MASK;
    if (has(m, Alt)) out |= GDK_MOD1_MASK;
    return GdkModifierType(out);
}

std::string keyName(Key key, Modifiers mods) {
    std::string s;
    if (has(mods, Ctrl)) s += "Ctrl+";
    if (has(mods, Shift)) s += "Shift+";
    if (has(mods, Alt)) s += "Alt+";
    const auto code = static_cast<uint32_t>(key);
    if (code < 0x110000) {
        char buf[8] = {};
        g_unichar_to_utf8(code, buf);
        return s + "'" + buf + "'";
    }
    return s + "key " + std::to_string(code - 0x110000);
}

class KeyTableWalkTest : public test::EditorWindowFixture {
public:
    using EditorWindowFixture::area;
    EditorView& view() { return view_; }
    void press(Key key, Modifiers mods) { sendKey(area(), keyvalFor(key, mods), gdkMods(mods)); }
    std::string clipboard() {
        const widgets::GMallocPtr<gchar> text(gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)));
        return text ? text.get() : "";
    }
    void setClipboard(const std::string& text) {
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
    }
};

using Step = std::function<void(KeyTableWalkTest&)>;

struct Row {
    Key key;
    Modifiers mods;
    std::string start;     // text with '|' at the caret and '^' at the anchor
    std::string expected;  // after the key (and `then`)
    Step before = {};      // makes what the key works on (an edit to undo, a clipboard)
    Step then = {};        // shows an effect the text alone does not (a mode, the view's top line)
};

// Twenty numbered lines, "0" to "19", with the caret at the start of one and
// the anchor at the start of another when given.
std::string numbered(int caret, int anchor = -1) {
    std::string s;
    for (int i = 0; i < 20; ++i) {
        if (i > 0) s += '\n';
        if (i == anchor) s += '^';
        if (i == caret) s += '|';
        s += std::to_string(i);
    }
    return s;
}

// A column block: its mode, and what a copy takes.
Step columnBlock(std::string copied) {
    return [copied](KeyTableWalkTest& t) {
        EXPECT_EQ(t.view().model().selectionMode(), SelectionMode::Column);
        EXPECT_EQ(t.view().model().copy(), copied);
    };
}

// A column block of no width yet, its anchor still on line 10.
void emptyColumnFromLine10(KeyTableWalkTest& t) {
    EXPECT_EQ(t.view().model().selectionMode(), SelectionMode::Column);
    EXPECT_EQ(t.view().model().anchor().line, Line(10));
}

// Two nested blocks: lines 0 to 5, and 2 to 4 inside.
const char* const kNested = "begin\n  if a then\n  begin\n    x;\n  end;\nend.";

std::string nested(int caretLine, int caretByte) {
    std::string s = kNested;
    size_t at = 0;
    for (int l = 0; l < caretLine; ++l) at = s.find('\n', at) + 1;
    return s.insert(at + static_cast<size_t>(caretByte), "|");
}

// Which of the two blocks are folded afterwards.
Step foldedBlocks(bool outer, bool inner) {
    return [outer, inner](KeyTableWalkTest& t) {
        EXPECT_EQ(t.view().model().folds().at(Line(0)) != nullptr, outer) << "the outer block";
        EXPECT_EQ(t.view().model().folds().at(Line(2)) != nullptr, inner) << "the inner block";
    };
}

// A page of five lines showing lines 8 to 12, the caret on line 10.
void page(KeyTableWalkTest& t) {
    t.view().model().setPageHeight(5);
    t.view().model().setTopLine(Line(8));
}

std::vector<Row> rows() {
    std::vector<Row> r = {
        // --- Caret moves and their selecting twins ---
        {Key::Left, None, "ab|c", "a|bc"},
        {Key::Right, None, "a|bc", "ab|c"},
        {Key::Up, None, "abc\nde|f", "ab|c\ndef"},
        {Key::Down, None, "ab|c\ndef", "abc\nde|f"},
        {Key::Left, Shift, "ab|c", "a|b^c"},
        {Key::Right, Shift, "a|bc", "a^b|c"},
        {Key::Up, Shift, "abc\nde|f", "ab|c\nde^f"},
        {Key::Down, Shift, "ab|c\ndef", "ab^c\nde|f"},
        {Key::Left, Ctrl, "one two|", "one |two"},
        {Key::Right, Ctrl, "|one two", "one |two"},
        {Key::Left, CtrlShift, "one two|", "one |two^"},
        {Key::Right, CtrlShift, "|one two", "^one |two"},
        {Key::Home, None, "  ab|c", "|  abc"},
        {Key::End, None, "a|bc", "abc|"},
        {Key::Home, Shift, "ab|c", "|ab^c"},
        {Key::End, Shift, "a|bc", "a^bc|"},
        {Key::Home, Ctrl, "ab\nc|d", "|ab\ncd"},
        {Key::End, Ctrl, "a|b\ncd", "ab\ncd|"},
        {Key::Home, CtrlShift, "ab\nc|d", "|ab\nc^d"},
        {Key::End, CtrlShift, "a|b\ncd", "a^b\ncd|"},
        {Key::PageUp, None, numbered(10), numbered(5), page},
        {Key::PageDown, None, numbered(10), numbered(15), page},
        {Key::PageUp, Shift, numbered(10), numbered(5, 10), page},
        {Key::PageDown, Shift, numbered(10), numbered(15, 10), page},
        // The first and last lines in view.
        {Key::PageUp, Ctrl, numbered(10), numbered(8), page},
        {Key::PageDown, Ctrl, numbered(10), numbered(12), page},
        {Key::PageUp, CtrlShift, numbered(10), numbered(8, 10), page},
        {Key::PageDown, CtrlShift, numbered(10), numbered(12, 10), page},
        // Scrolling moves the view by a line and leaves the caret where it is.
        {Key::Up, Ctrl, numbered(10), numbered(10), page,
         [](KeyTableWalkTest& t) { EXPECT_EQ(t.view().model().topLine(), Line(7)); }},
        {Key::Down, Ctrl, numbered(10), numbered(10), page,
         [](KeyTableWalkTest& t) { EXPECT_EQ(t.view().model().topLine(), Line(9)); }},
        {charKey('B'), CtrlShift, "x := |(a + b);", "x := (a + b|);"},

        // --- Selection, clipboard, undo ---
        {charKey('A'), Ctrl, "a|b\ncd", "^ab\ncd|"},
        {charKey('C'), Ctrl, "a^bc|d", "a^bc|d", {}, [](KeyTableWalkTest& t) { EXPECT_EQ(t.clipboard(), "bc"); }},
        {Key::Insert, Ctrl, "a^bc|d", "a^bc|d", {}, [](KeyTableWalkTest& t) { EXPECT_EQ(t.clipboard(), "bc"); }},
        {charKey('X'), Ctrl, "a^bc|d", "a|d", {}, [](KeyTableWalkTest& t) { EXPECT_EQ(t.clipboard(), "bc"); }},
        {Key::Delete, Shift, "a^bc|d", "a|d", {}, [](KeyTableWalkTest& t) { EXPECT_EQ(t.clipboard(), "bc"); }},
        {charKey('V'), Ctrl, "a|b", "axy|b", [](KeyTableWalkTest& t) { t.setClipboard("xy"); }},
        {Key::Insert, Shift, "a|b", "axy|b", [](KeyTableWalkTest& t) { t.setClipboard("xy"); }},
        {charKey('Z'), Ctrl, "ab|", "ab|", [](KeyTableWalkTest& t) { t.view().model().typeText("c"); }},
        {Key::Backspace, Alt, "ab|", "ab|", [](KeyTableWalkTest& t) { t.view().model().typeText("c"); }},
        {charKey('Z'), CtrlShift, "ab|", "abc|",
         [](KeyTableWalkTest& t) {
             t.view().model().typeText("c");
             t.view().model().undo();
         }},
        {Key::Backspace, ShiftAlt, "ab|", "abc|",
         [](KeyTableWalkTest& t) {
             t.view().model().typeText("c");
             t.view().model().undo();
         }},

        // --- Deleting ---
        {Key::Delete, None, "a|bc", "a|c"},
        {Key::Backspace, None, "ab|c", "a|c"},
        {Key::Backspace, Shift, "ab|c", "a|c"},
        {Key::Backspace, Ctrl, "one two|", "one |"},
        {charKey('T'), Ctrl, "|one two", "|two"},
        {charKey('Y'), Ctrl, "ab\nc|d\nef", "ab\ne|f"},
        {charKey('Y'), CtrlShift, "ab|cd\nef", "ab|\nef"},

        // --- Lines, modes, indentation ---
        {Key::Return, None, "  ab|cd", "  ab\n  |cd"},
        {charKey('M'), Ctrl, "  ab|cd", "  ab\n  |cd"},
        {charKey('N'), Ctrl, "ab|cd", "ab|\ncd"},
        // Overwrite mode: the next character typed replaces the one after the caret.
        {Key::Insert, None, "a|bc", "aX|c", {}, [](KeyTableWalkTest& t) { typeText(t.area(), "X"); }},
        // Tab steps to where the next word of the line above starts.
        {Key::Tab, None, "  if a then\n|x", "  if a then\n  |x"},
        {Key::Tab, Shift, "    ^x|", "  ^x|"},
        {charKey('I'), CtrlShift, "x|", "  x|"},
        {charKey('U'), CtrlShift, "    x|", "  x|"},

        // --- Marked word, completion, word expansion ---
        {charKey('M'),
         Alt,
         "x := x|1 + x1;",
         "x := x|1 + x1;",
         {},
         [](KeyTableWalkTest& t) {
             const auto marks = t.view().model().wordMarkup().matchesIn(t.view().lines().lineText(Line(0)));
             ASSERT_EQ(marks.size(), 2u);
             EXPECT_EQ(marks[0].from, Byte(5));
             EXPECT_EQ(marks[1].from, Byte(10));
         }},
        {Key::Space, Ctrl, "pro|", "program|", [](KeyTableWalkTest& t) { t.view().setCompletionWords({"program"}); }},
        {Key::Space, Shift, "x cout|", "x |"},
    };
    // Column selection: the Shift+Alt keys make a column block whatever the mode.
    auto oneColumn = [](KeyTableWalkTest& t) { t.press(Key::Right, ShiftAlt); };
    const std::vector<Row> columns = {
        {Key::Right, ShiftAlt, "a|bcd", "a^b|cd", {}, columnBlock("b")},
        {Key::Left, ShiftAlt, "ab|cd", "a|b^cd", {}, columnBlock("b")},
        {Key::Down, ShiftAlt, "a|bcd\nefgh", "a^bcd\nef|gh", oneColumn, columnBlock("b\nf")},
        {Key::Up, ShiftAlt, "abcd\ne|fgh", "ab|cd\ne^fgh", oneColumn, columnBlock("b\nf")},
        {Key::Home, ShiftAlt, "ab|cd", "|ab^cd", {}, columnBlock("ab")},
        {Key::End, ShiftAlt, "ab|cd", "ab^cd|", {}, columnBlock("cd")},
        {Key::Home, CtrlShiftAlt, "ab\ncd|", "|ab\ncd^", {}, columnBlock("ab\ncd")},
        {Key::End, CtrlShiftAlt, "|ab\ncd", "^ab\ncd|", {}, columnBlock("ab\ncd")},
        {Key::PageUp, ShiftAlt, numbered(10), numbered(5), page, emptyColumnFromLine10},
        {Key::PageDown, ShiftAlt, numbered(10), numbered(15), page, emptyColumnFromLine10},
        {Key::PageUp, CtrlShiftAlt, numbered(10), numbered(8), page, emptyColumnFromLine10},
        {Key::PageDown, CtrlShiftAlt, numbered(10), numbered(12), page, emptyColumnFromLine10},
        // The mode switches decide what Shift with the arrows selects next.
        {charKey('C'),
         CtrlShift,
         "a|bcd\nefgh",
         "a^bcd\nef|gh",
         {},
         [](KeyTableWalkTest& t) {
             t.press(Key::Down, Shift);
             t.press(Key::Right, Shift);
             columnBlock("b\nf")(t);
         }},
        {charKey('L'),
         CtrlShift,
         "a|bcd\nefgh",
         "a^bcd\ne|fgh",
         {},
         [](KeyTableWalkTest& t) {
             t.press(Key::Down, Shift);
             EXPECT_EQ(t.view().model().selectionMode(), SelectionMode::Line);
             EXPECT_EQ(t.view().model().copy(), "abcd\nefgh\n");
         }},
        {charKey('N'), CtrlShift, "a|bcd\nefgh", "a^bcd\ne|fgh", [](KeyTableWalkTest& t) { t.press(charKey('L'), CtrlShift); },
         [](KeyTableWalkTest& t) {
             t.press(Key::Down, Shift);
             EXPECT_EQ(t.view().model().selectionMode(), SelectionMode::Normal);
             EXPECT_EQ(t.view().model().copy(), "bcd\ne");
         }},
    };
    r.insert(r.end(), columns.begin(), columns.end());
    // Folding: Shift+Alt+N folds the blocks nested N deep or deeper (0 unfolds
    // them all); Shift+Alt+'-' folds the block around the caret, '+' unfolds it.
    auto allFolded = [](KeyTableWalkTest& t) { t.press(charKey('1'), ShiftAlt); };
    r.push_back({charKey('0'), ShiftAlt, nested(0, 0), nested(0, 0), allFolded, foldedBlocks(false, false)});
    r.push_back({charKey('1'), ShiftAlt, nested(0, 0), nested(0, 0), {}, foldedBlocks(true, true)});
    r.push_back({charKey('2'), ShiftAlt, nested(0, 0), nested(0, 0), {}, foldedBlocks(false, true)});
    for (int d = 3; d <= 9; ++d)
        r.push_back({charKey(static_cast<char32_t>('0' + d)), ShiftAlt, nested(0, 0), nested(0, 0), allFolded,
                     foldedBlocks(false, false)});
    // The caret leaves the block it folds for the block's first line.
    r.push_back({charKey('-'), ShiftAlt, nested(3, 4), nested(2, 4), {}, foldedBlocks(false, true)});
    r.push_back({charKey('+'), ShiftAlt, nested(2, 2), nested(2, 2), [](KeyTableWalkTest& t) { t.press(charKey('2'), ShiftAlt); },
                 foldedBlocks(false, false)});

    // Bookmarks: set on the caret's line and reached again from the top;
    // reached from the top when set before.
    for (int d = 0; d <= 9; ++d) {
        const Key digit = charKey(static_cast<char32_t>('0' + d));
        r.push_back({digit, CtrlShift, "a\nb|c", "a\n|bc", {}, [digit](KeyTableWalkTest& t) {
                         t.press(Key::Home, Ctrl);
                         t.press(digit, Ctrl);
                     }});
        r.push_back({digit, Ctrl, "a\nb|c", "a\n|bc", [digit](KeyTableWalkTest& t) {
                         t.press(digit, CtrlShift);
                         t.press(Key::Home, Ctrl);
                     }});
    }
    return r;
}

TEST_F(KeyTableWalkTest, EveryKeyDoesWhatItSaysOnASmallText) {
    const vemra::test::ClipboardTurn clipboardTurn;  // it copies and reads back
    const std::vector<Row> table = rows();
    const KeyTable keys = KeyTable::standard();
    for (const KeyBinding& b : keys.bindings()) {
        const std::string name = keyName(b.key, b.modifiers) + " (" + std::string(commandName(b.command)) + ")";
        const auto row =
            std::find_if(table.begin(), table.end(), [&](const Row& r) { return r.key == b.key && r.mods == b.modifiers; });
        if (row == table.end()) {
            ADD_FAILURE() << name << " is bound but has no row here";
            continue;
        }
        SCOPED_TRACE(name);
        view_.completion().close();
        view_.setCompletionWords({});
        view_.model().setInsertMode(true);
        view_.model().execute(Command::NormalSelect);
        load(row->start);
        if (row->before) row->before(*this);
        press(row->key, row->mods);
        if (row->then) row->then(*this);
        EXPECT_EQ(shown(), row->expected);
    }
    // A row for a key the table lacks is a key that lost its binding.
    for (const Row& r : table)
        EXPECT_TRUE(keys.find(r.key, r.mods).has_value()) << keyName(r.key, r.mods) << " has a row but no binding";
}

}  // namespace
}  // namespace vemra::editor
