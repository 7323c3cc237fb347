// Finding the bracket that matches another one, for the match command and the bracket highlight.
#pragma once

#include <optional>

#include "editor/core/LineSource.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// Whether the byte is one of ( ) [ ] { }.
bool isBracket(char c);

// The position of the bracket matching the one at `bracket`, counting nested
// brackets of the same kind and nothing else (brackets in strings and comments
// count too, which keeps the search independent of the highlighter). None when
// there is no bracket at `bracket` or it has no partner.
std::optional<Position> matchingBracket(const LineSource& text, Position bracket);

// A bracket beside a caret and its partner.
struct BracketPair {
    Position bracket;  // the bracket beside the caret
    Position match;    // its partner
    bool operator==(const BracketPair&) const = default;
};

// The bracket right after the caret, else the one right before it, with its
// partner; none when neither side has a bracket with a partner.
std::optional<BracketPair> bracketBeside(const LineSource& text, Position caret);

}  // namespace vemra::editor
