// Token kinds of the Pascal highlighter and the toolkit-neutral style each is drawn in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vemra::editor {

// What a stretch of a line is, as far as colouring goes. The view and the HTML
// exporter only ever turn a kind into a style through styleFor, so the colours
// live in one place.
enum class TokenKind : uint8_t {
    Space,         // blanks and tabs
    Identifier,
    ReservedWord,  // reserved words, and context-dependent words where they act as keywords
    Number,
    String,        // quoted strings and #nn character codes, with their concatenations
    Comment,
    Directive,     // {$...} and (*$...*)
    Assembler,     // the body of an asm ... end block, comments excepted
    CaseLabel,     // the selector constants of a case statement or variant part
    Symbol,        // operators and punctuation
    Other,         // bytes that start no token: stray characters, non-ASCII outside strings and comments
};

inline constexpr int kTokenKindCount = 11;

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// A style in no toolkit's terms. An absent colour means the editor's default
// (its text colour, its background), so a theme change there reaches these too.
struct TextStyle {
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    constexpr bool operator==(const TextStyle&) const = default;
};

TextStyle styleFor(TokenKind kind);

// A short stable name ("ReservedWord", "Comment", ...), for test output and diagnostics.
std::string_view tokenKindName(TokenKind kind);

}  // namespace vemra::editor
