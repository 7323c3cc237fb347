// Toolkit-neutral keys and modifier flags; the view translates its toolkit's key events into these.
#pragma once

#include <cstdint>

namespace vemra::editor {

// A key: character keys are their Unicode code point (letters as upper-case
// ASCII, so Ctrl+a and Ctrl+A are one key; digits, '-', '+' and so on as
// themselves); the other keys have values above every code point.
enum class Key : uint32_t {
    None = 0,
    Space = 0x20,
    Left = 0x110000,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    Backspace,
    Return,
    Tab,
    Escape,
    KeypadPlus,
    KeypadMinus,
};

// The key of a character; lower-case ASCII letters map to upper case.
constexpr Key charKey(char32_t c) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return static_cast<Key>(c);
}

enum class Modifiers : uint8_t {
    None = 0,
    Shift = 1,
    Ctrl = 2,
    Alt = 4,
};

constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr Modifiers operator&(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

// Short names for tables of key bindings.
namespace modifiers {
inline constexpr Modifiers None = Modifiers::None;
inline constexpr Modifiers Shift = Modifiers::Shift;
inline constexpr Modifiers Ctrl = Modifiers::Ctrl;
inline constexpr Modifiers Alt = Modifiers::Alt;
inline constexpr Modifiers CtrlShift = Ctrl | Shift;
inline constexpr Modifiers ShiftAlt = Shift | Alt;
inline constexpr Modifiers CtrlShiftAlt = Ctrl | Shift | Alt;
}  // namespace modifiers
constexpr bool has(Modifiers set, Modifiers m) { return (set & m) == m && m != Modifiers::None; }

}  // namespace vemra::editor
