// Indentation rules: measured in display columns, so tabs already in a file line up with typed blanks.
#include "editor/core/Indentation.h"

#include "editor/core/Utf8.h"

namespace vemra::editor::indent {

using utf8::byteAt;
using utf8::endOf;
using utf8::isBlankByte;

Leading leadingBlanks(std::string_view line) {
    Leading lead;
    const Byte end = endOf(line);
    while (lead.bytes < end && isBlankByte(byteAt(line, lead.bytes))) {
        lead.columns = byteAt(line, lead.bytes) == '\t' ? utf8::nextTabStop(lead.columns) : lead.columns + 1;
        ++lead.bytes;
    }
    lead.wholeLine = lead.bytes == end;
    return lead;
}

Byte trailingBlanksStart(std::string_view line) {
    Byte end = endOf(line);
    while (end > Byte(0) && isBlankByte(byteAt(line, end - 1))) --end;
    return end;
}

Column smartTabColumn(const LineSource& text, Line line, Column column) {
    for (Line l = line - 1; l >= Line(0); --l) {
        const std::string_view above = text.lineText(l);
        if (leadingBlanks(above).wholeLine) continue;
        // The nearest line with text decides alone: past its end there is no
        // further stop, and the fallback applies.
        const Byte end = endOf(above);
        const auto hit = utf8::byteAtColumn(above, column);
        if (hit.beyond > 0 || hit.byte >= end) break;
        Byte b = hit.byte;
        while (b < end && !isBlankByte(byteAt(above, b))) b = utf8::nextBoundary(above, b);
        while (b < end && isBlankByte(byteAt(above, b))) ++b;
        if (b >= end) break;
        return utf8::columnAt(above, b);
    }
    return nextStep(column);
}

Byte unindentBytes(std::string_view line) {
    if (!line.empty() && line[0] == '\t') return Byte(1);
    Byte n(0);
    while (n < Byte(kStep) && n < endOf(line) && byteAt(line, n) == ' ') ++n;
    return n;
}

}  // namespace vemra::editor::indent
