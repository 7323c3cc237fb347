// The kinds of stretch the Pascal lexer sorts a line into.
#pragma once

#include <cstdint>
#include <string_view>

namespace vemra::editor {

// What a stretch of a line is, as far as colouring goes. The kinds are the
// language's; the colours each is drawn in belong to whoever draws it.
enum class TokenKind : uint8_t {
    Space,  // blanks and tabs
    Identifier,
    ReservedWord,  // reserved words, and context-dependent words where they act as keywords
    Number,
    String,  // quoted strings and #nn character codes, with their concatenations
    Comment,
    Directive,  // {$...} and (*$...*)
    Assembler,  // the body of an asm ... end block, comments excepted
    CaseLabel,  // the selector constants of a case statement or variant part
    Symbol,     // operators and punctuation
    Other,      // bytes that start no token: stray characters, non-ASCII outside strings and comments
};

inline constexpr int kTokenKindCount = 11;

// A short stable name ("ReservedWord", "Comment", ...), for test output and diagnostics.
std::string_view tokenKindName(TokenKind kind);

}  // namespace vemra::editor
