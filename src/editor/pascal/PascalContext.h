// Follows the significant tokens of Pascal code to decide the kinds that depend on context.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/pascal/PascalState.h"
#include "editor/pascal/PascalWords.h"
#include "editor/pascal/TokenKind.h"

namespace vemra::editor {

// The symbols the context tracker tells apart; every other operator is Other.
enum class PascalSymbol : uint8_t {
    None,
    Semicolon,
    Colon,
    Assign,
    Equals,
    OpenParen,
    CloseParen,
    OpenBracket,
    CloseBracket,
    Other,
};

// The lexer reports each token of code here (never blanks, comments or
// directives, which change no meaning) and gets back the kind to colour it.
// Everything remembered lives in the PascalState, so lexing a line is a pure
// function of its text and its start state.
//
// The rules for context-dependent words are listed in PascalLexer.h.
class PascalContext {
public:
    PascalContext() = delete;

    // A word (identifier or keyword). `after` is the rest of the line behind
    // it: a word followed by `:`, `:=`, `.`, `,`, `=` or `^` is used as an
    // identifier, whatever its spelling.
    static TokenKind word(PascalState& state, PascalWordInfo info, std::string_view after);
    // A number or a string.
    static TokenKind value(PascalState& state, TokenKind natural);
    static TokenKind symbol(PascalState& state, PascalSymbol symbol);
    // The `end` that closed an asm block: leaves assembler mode.
    static void asmEnded(PascalState& state);
};

}  // namespace vemra::editor
