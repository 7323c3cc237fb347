// Walking a line's UTF-8 bytes as characters, display columns and word classes, without any toolkit.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/core/Types.h"

namespace vemra::editor::utf8 {

// A tab character advances the display to the next multiple of this many columns.
inline constexpr int64_t kTabWidth = 8;

// One character of a line. Every byte that does not start a well-formed UTF-8
// sequence is a character of its own with length 1, and so is a NUL byte: the
// view draws a visible replacement mark for each "bad" character, so text that
// is not UTF-8 stays editable byte by byte and is never altered by walking it.
struct Char {
    char32_t code = 0;  // the code point; for a bad byte, the byte value
    int length = 1;     // bytes taken by the character, 1 to 4
    bool bad = false;   // invalid UTF-8 byte or NUL
};

// Byte offsets into a line's text, so callers never cast between the text's
// size_t and the editor's Byte. Offsets must lie within the text.
constexpr Byte endOf(std::string_view text) { return Byte(static_cast<int64_t>(text.size())); }
constexpr char byteAt(std::string_view text, Byte at) { return text[static_cast<size_t>(at.value)]; }
constexpr std::string_view slice(std::string_view text, Byte from, Byte to) {
    return text.substr(static_cast<size_t>(from.value), static_cast<size_t>(to - from));
}
constexpr std::string_view sliceFrom(std::string_view text, Byte from) { return text.substr(static_cast<size_t>(from.value)); }

// The character starting at `byte` (byte < end of text).
Char decode(std::string_view text, Byte byte);

// Offset just after the character at `byte`; the text's end stays there.
Byte nextBoundary(std::string_view text, Byte byte);

// Offset of the character that ends at `byte`; 0 stays 0. For an offset inside
// a character it returns that character's start.
Byte previousBoundary(std::string_view text, Byte byte);

// Whether `byte` lies between two characters (or at either end).
bool isBoundary(std::string_view text, Byte byte);

// Number of characters in the text.
int64_t charCount(std::string_view text);

// The first column after a tab that starts at `column`.
constexpr Column nextTabStop(Column column) { return Column((column.value / kTabWidth + 1) * kTabWidth); }

// Display column at which the character at `byte` is drawn: one column per
// character, a tab to the next tab stop. `byte` must be a boundary.
Column columnAt(std::string_view text, Byte byte);

// Where a display column falls in a line: the byte of the character drawn at
// that column (a column inside a tab gives the tab's own byte), or the line's
// end plus the columns beyond it.
struct ColumnHit {
    Byte byte;
    int64_t beyond = 0;  // columns past the end of the line; 0 inside it
};
ColumnHit byteAtColumn(std::string_view text, Column column);

// Classes for word moves and word deletes. Word characters are letters of any
// script, digits and the underscore; blanks are spaces, tabs and the other
// horizontal spaces; everything else (punctuation, symbols, controls, bad bytes)
// forms words of its own.
enum class CharClass : uint8_t { Blank, Word, Other };

CharClass classify(char32_t code);
CharClass classAt(std::string_view text, Byte byte);

// Where the run of characters of class `cls` around `at` begins: `at` walked
// back while the character before it is of that class, never below `lowest`.
Byte runStart(std::string_view text, Byte at, CharClass cls, Byte lowest = Byte(0));
// Where it ends: `at` walked forward while the character at it is of that
// class, stopping at the text's end or once `limit` is reached.
Byte runEnd(std::string_view text, Byte at, CharClass cls, Byte limit = Byte(INT64_MAX));

// Whether a character is shown as U+FFFD, on the screen and in an exported
// page alike: bytes that are not UTF-8, and control characters (C0, DEL and
// C1) other than the tab, which is shown as blanks.
constexpr bool shownAsReplacement(const Char& ch) {
    return ch.bad || (ch.code < 0x20 && ch.code != '\t') || (ch.code >= 0x7F && ch.code < 0xA0);
}

// Whether a byte is a blank that the trimming of line ends and the indentation rules see.
constexpr bool isBlankByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace vemra::editor::utf8
