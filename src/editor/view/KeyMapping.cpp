// Key translation for the editor view.
#include "editor/view/KeyMapping.h"

#include <gdk/gdkkeysyms.h>

namespace vemra::editor {
namespace {

Key special(guint keyval) {
    switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return Key::Left;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return Key::Right;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return Key::Up;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return Key::Down;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return Key::Home;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return Key::End;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return Key::PageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return Key::PageDown;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert: return Key::Insert;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return Key::Delete;
    case GDK_KEY_BackSpace: return Key::Backspace;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return Key::Return;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab: return Key::Tab;
    case GDK_KEY_Escape: return Key::Escape;
    case GDK_KEY_KP_Add: return Key::KeypadPlus;
    case GDK_KEY_KP_Subtract: return Key::KeypadMinus;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return Key::Space;
    default: return Key::None;
    }
}

// The key's meaning on the first (usually Latin) layout group, so shortcuts
// work the same under a Russian layout.
guint baseKeyval(const GdkEventKey& event) {
    guint keyval = event.keyval;
    if (event.hardware_keycode != 0) {
        guint base = 0;
        if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_default(), event.hardware_keycode, GdkModifierType(0), 0, &base,
                                                nullptr, nullptr, nullptr) &&
            gdk_keyval_to_unicode(base) != 0 && gdk_keyval_to_unicode(keyval) >= 0x80)
            keyval = base;
    }
    return keyval;
}

}  // namespace

KeyPress translateKey(const GdkEventKey& event) {
    KeyPress press;
    uint8_t mods = 0;
    if (event.state & GDK_SHIFT_MASK) mods |= static_cast<uint8_t>(Modifiers::Shift);
    if (event.state & GDK_CONTROL_MASK) mods |= static_cast<uint8_t>(Modifiers::Ctrl);
    if (event.state & GDK_MOD1_MASK) mods |= static_cast<uint8_t>(Modifiers::Alt);
    press.modifiers = static_cast<Modifiers>(mods);

    // Folding's keys are '-' and '+' with Shift+Alt; on the keypad, where
    // these keys have names of their own, they mean the same.
    const bool shiftAlt = (event.state & GDK_SHIFT_MASK) && (event.state & GDK_MOD1_MASK);
    if (shiftAlt && (event.keyval == GDK_KEY_KP_Subtract || event.keyval == GDK_KEY_KP_Add)) {
        press.key = charKey(event.keyval == GDK_KEY_KP_Subtract ? '-' : '+');
        return press;
    }
    press.key = special(event.keyval);
    if (press.key != Key::None) return press;
    const guint keyval = baseKeyval(event);
    // Shifted digits and symbols report their shifted character (Ctrl+Shift+0
    // arrives as ')', Shift+Alt+'-' as '_'); the key table names the unshifted
    // key. '+' is itself a shifted character on most layouts and stays '+'.
    const guint lower = gdk_keyval_to_lower(keyval);
    gunichar ch = gdk_keyval_to_unicode(lower);
    if (ch == 0) return press;
    if ((event.state & GDK_SHIFT_MASK) && event.hardware_keycode != 0) {
        guint plain = 0;
        if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_default(), event.hardware_keycode, GdkModifierType(0), 0, &plain,
                                                nullptr, nullptr, nullptr)) {
            const gunichar p = gdk_keyval_to_unicode(plain);
            if ((p >= '0' && p <= '9') || p == '-') ch = p;
        }
    }
    press.key = charKey(ch);
    return press;
}

}  // namespace vemra::editor
