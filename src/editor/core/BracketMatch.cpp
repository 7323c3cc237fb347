// Bracket matching: a linear scan in one direction counting the nesting depth of one bracket kind.
#include "editor/core/BracketMatch.h"

#include <string_view>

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
    if (p.line.value < 0 || p.line.value >= text.lineCount()) return 0;
    const std::string_view line = text.lineText(p.line);
    if (p.byte.value < 0 || p.byte.value >= static_cast<int64_t>(line.size())) return 0;
    return line[static_cast<size_t>(p.byte.value)];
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
        int64_t from = bracket.byte.value;
        for (int64_t l = bracket.line.value; l < text.lineCount(); ++l, from = 0) {
            const std::string_view line = text.lineText(Line(l));
            for (auto b = static_cast<size_t>(from); b < line.size(); ++b) {
                if (line[b] == own) ++depth;
                else if (line[b] == partner->other && --depth == 0) return Position{Line(l), Byte(static_cast<int64_t>(b))};
            }
        }
    } else {
        for (int64_t l = bracket.line.value; l >= 0; --l) {
            const std::string_view line = text.lineText(Line(l));
            int64_t b = l == bracket.line.value ? bracket.byte.value : static_cast<int64_t>(line.size()) - 1;
            for (; b >= 0; --b) {
                const char c = line[static_cast<size_t>(b)];
                if (c == own) ++depth;
                else if (c == partner->other && --depth == 0) return Position{Line(l), Byte(b)};
            }
        }
    }
    return std::nullopt;
}

std::optional<BracketPair> bracketBeside(const LineSource& text, Position caret) {
    if (auto m = matchingBracket(text, caret)) return BracketPair{caret, *m};
    if (caret.byte.value > 0) {
        const Position before{caret.line, caret.byte - 1};
        if (auto m = matchingBracket(text, before)) return BracketPair{before, *m};
    }
    return std::nullopt;
}

}  // namespace vemra::editor
