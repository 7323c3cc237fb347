// Word moves: runs of one character class (word characters, punctuation) separated by blanks.
#include "editor/core/TextMotion.h"

#include "editor/core/Utf8.h"

namespace vemra::editor {

using utf8::CharClass;

Position wordRight(const LineSource& text, Position from) {
    const std::string_view line = text.lineText(from.line);
    const auto size = static_cast<int64_t>(line.size());
    int64_t b = from.byte.value;
    if (b >= size) {
        if (from.line.value + 1 < text.lineCount()) return {from.line + 1, Byte(0)};
        return {from.line, Byte(size)};
    }
    const CharClass start = utf8::classAt(line, b);
    if (start != CharClass::Blank)
        while (b < size && utf8::classAt(line, b) == start) b = utf8::nextBoundary(line, b);
    while (b < size && utf8::classAt(line, b) == CharClass::Blank) b = utf8::nextBoundary(line, b);
    return {from.line, Byte(b)};
}

Position wordLeft(const LineSource& text, Position from) {
    int64_t b = from.byte.value;
    if (b <= 0) {
        if (from.line.value > 0) return {from.line - 1, Byte(static_cast<int64_t>(text.lineText(from.line - 1).size()))};
        return {from.line, Byte(0)};
    }
    const std::string_view line = text.lineText(from.line);
    auto classBefore = [&](int64_t at) { return utf8::classAt(line, utf8::previousBoundary(line, at)); };
    while (b > 0 && classBefore(b) == CharClass::Blank) b = utf8::previousBoundary(line, b);
    if (b > 0) {
        const CharClass run = classBefore(b);
        while (b > 0 && classBefore(b) == run) b = utf8::previousBoundary(line, b);
    }
    return {from.line, Byte(b)};
}

}  // namespace vemra::editor
