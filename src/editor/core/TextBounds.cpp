// Clamping positions to a document and following lines across a change of the text.
#include "editor/core/TextBounds.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {

// Keeps positions usable when the text is empty, shorter than expected or has just changed.
// clampToText settles the line before the byte, because the byte's limit depends on that line's
// length.
std::string_view lineOrEmpty(const Document& doc, Line line) {
    if (line >= doc.endLine()) return {};
    return doc.lineText(line);
}

Position clampToText(const Document& doc, Position p) {
    if (doc.lineCount() == 0) return {};
    p.line = std::clamp(p.line, Line(0), lastLine(doc));
    const std::string_view line = lineOrEmpty(doc, p.line);
    p.byte = std::clamp(p.byte, Byte(0), Byte(static_cast<int64_t>(line.size())));
    if (!utf8::isBoundary(line, p.byte)) p.byte = utf8::previousBoundary(line, p.byte);
    return p;
}

std::optional<Line> LineShift::follow(Line line) const {
    if (line >= first + removed) return line + (inserted - removed);
    if (line < first) return line;
    if (inserted == 0) return std::nullopt;
    return first + std::min(line - first, inserted - 1);
}

}  // namespace vemra::editor
