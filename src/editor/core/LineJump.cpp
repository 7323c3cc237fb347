// Parsing "line" and "line:column" strictly: a mistyped jump goes nowhere instead of somewhere surprising.
#include "editor/core/LineJump.h"

#include <algorithm>

#include "editor/core/TextBounds.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

namespace {

// Turns a typed jump into numbers and then into a place in a document. Parsing knows nothing of
// the text, so a line far past the end still parses; placeOf then fits it to the document.
constexpr int64_t kMaxNumber = 1'000'000'000;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<int64_t> number(std::string_view s) {
    s = trimmed(s);
    // Ten characters hold 1000000000, the largest number accepted, and keep the sum far inside
    // int64_t. Leading zeros use up that length too.
    if (s.empty() || s.size() > 10) return std::nullopt;
    int64_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxNumber) return std::nullopt;
    return n;
}

}  // namespace

std::optional<LineJump> parseLineJump(std::string_view typed) {
    const size_t split = typed.find_first_of(":,");
    const auto line = number(typed.substr(0, split));
    if (!line) return std::nullopt;
    if (split == std::string_view::npos) return LineJump{*line, 0};
    // A separator needs a number after it: "112:" is refused, and so is "1:2:3", whose "2:3" is
    // not all digits.
    const auto column = number(typed.substr(split + 1));
    if (!column) return std::nullopt;
    return LineJump{*line, *column};
}

Position placeOf(const Document& doc, LineJump jump) {
    if (doc.lineCount() == 0) return {};
    const Line line(std::min(jump.line, doc.lineCount()) - 1);
    const std::string_view text = doc.lineText(line);
    // Column 0, none given, becomes -1 and is clamped to byte 0.
    Byte byte = std::clamp(Byte(jump.column - 1), Byte(0), utf8::endOf(text));
    while (byte > Byte(0) && !utf8::isBoundary(text, byte)) --byte;
    return {line, byte};
}

}  // namespace vemra::editor
