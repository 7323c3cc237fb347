// Indentation rules: measured in display columns, so tabs already in a file line up with typed blanks.
#include "editor/core/Indentation.h"

#include "editor/core/Utf8.h"

namespace vemra::editor::indent {

using utf8::isBlankByte;

Leading leadingBlanks(std::string_view line) {
    Leading lead;
    while (lead.bytes < static_cast<int64_t>(line.size()) && isBlankByte(line[static_cast<size_t>(lead.bytes)])) {
        lead.columns = line[static_cast<size_t>(lead.bytes)] == '\t' ? utf8::nextTabStop(lead.columns) : lead.columns + 1;
        ++lead.bytes;
    }
    lead.wholeLine = lead.bytes == static_cast<int64_t>(line.size());
    return lead;
}

int64_t trailingBlanksStart(std::string_view line) {
    auto end = static_cast<int64_t>(line.size());
    while (end > 0 && isBlankByte(line[static_cast<size_t>(end - 1)])) --end;
    return end;
}

int64_t smartTabColumn(const LineSource& text, Line line, int64_t column) {
    for (int64_t l = line.value - 1; l >= 0; --l) {
        const std::string_view above = text.lineText(Line(l));
        if (leadingBlanks(above).wholeLine) continue;
        // The nearest line with text decides alone: past its end there is no
        // further stop, and the fallback applies.
        const auto size = static_cast<int64_t>(above.size());
        const auto hit = utf8::byteAtColumn(above, column);
        if (hit.beyond > 0 || hit.byte >= size) break;
        int64_t b = hit.byte;
        while (b < size && !isBlankByte(above[static_cast<size_t>(b)])) b = utf8::nextBoundary(above, b);
        while (b < size && isBlankByte(above[static_cast<size_t>(b)])) ++b;
        if (b >= size) break;
        return utf8::columnAt(above, b);
    }
    return nextStep(column);
}

int64_t unindentBytes(std::string_view line) {
    if (!line.empty() && line[0] == '\t') return 1;
    int64_t n = 0;
    while (n < kStep && n < static_cast<int64_t>(line.size()) && line[static_cast<size_t>(n)] == ' ') ++n;
    return n;
}

}  // namespace vemra::editor::indent
