// Bracket matching: a linear scan in one direction counting the nesting depth of one bracket kind.
#include "editor/core/BracketMatch.h"

#include <string_view>

#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

// The partner of a bracket, and whether it lies forward in the text.
struct Partner {
    char other;
    bool forward;
};

std::optional<Partner> partnerOf(char c) {
    switch (c) {
    case '(': return Partner{')', true};
    case '[': return Partner{']', true};
    case '{': return Partner{'}', true};
    case ')': return Partner{'(', false};
    case ']': return Partner{'[', false};
    case '}': return Partner{'{', false};
    default: return std::nullopt;
    }
}

char byteAt(const LineSource& text, Position p) {
    if (!text.hasLine(p.line)) return 0;
    const std::string_view line = text.lineText(p.line);
    if (p.byte < Byte(0) || p.byte >= utf8::endOf(line)) return 0;
    return utf8::byteAt(line, p.byte);
}

}  // namespace

bool isBracket(char c) { return partnerOf(c).has_value(); }

std::optional<Position> matchingBracket(const LineSource& text, Position bracket) {
    // Brackets are ASCII, and ASCII bytes never occur inside a multi-byte
    // UTF-8 sequence, so scanning bytes finds only real brackets.
    const char own = byteAt(text, bracket);
    const auto partner = partnerOf(own);
    if (!partner) return std::nullopt;
    int64_t depth = 0;
    if (partner->forward) {
        Byte from = bracket.byte;
        for (Line l = bracket.line; l < text.endLine(); ++l, from = Byte(0)) {
            const std::string_view line = text.lineText(l);
            for (Byte b = from; b < utf8::endOf(line); ++b) {
                const char c = utf8::byteAt(line, b);
                if (c == own) ++depth;
                else if (c == partner->other && --depth == 0) return Position{l, b};
            }
        }
    } else {
        for (Line l = bracket.line; l >= Line(0); --l) {
            const std::string_view line = text.lineText(l);
            for (Byte b = l == bracket.line ? bracket.byte : utf8::endOf(line) - 1; b >= Byte(0); --b) {
                const char c = utf8::byteAt(line, b);
                if (c == own) ++depth;
                else if (c == partner->other && --depth == 0) return Position{l, b};
            }
        }
    }
    return std::nullopt;
}

std::optional<BracketPair> bracketBeside(const LineSource& text, Position caret) {
    if (auto m = matchingBracket(text, caret)) return BracketPair{caret, *m};
    if (caret.byte > Byte(0)) {
        const Position before{caret.line, caret.byte - 1};
        if (auto m = matchingBracket(text, before)) return BracketPair{before, *m};
    }
    return std::nullopt;
}

}  // namespace vemra::editor
