// Reading a document the way caret and commands need it: lines that may not exist yet, clamped positions, line shifts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/core/Document.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// The text of a line; with no lines at all the caret stands on an empty line 0
// of its own, so a line past the end reads as empty.
std::string_view lineOrEmpty(const Document& doc, Line line);

// The byte just past a line's last character (0 for a line past the end).
inline Byte lineEnd(const Document& doc, Line line) { return Byte(static_cast<int64_t>(lineOrEmpty(doc, line).size())); }

// The last line, or line 0 of an empty text.
inline Line lastLine(const Document& doc) { return Line(std::max<int64_t>(0, doc.lineCount() - 1)); }

// The nearest valid position on a character boundary; the start for an empty text.
Position clampToText(const Document& doc, Position p);

// One change of the document's lines, as a listener hears it: lines
// [first, first + removed) became [first, first + inserted) of a text that had
// oldCount lines before.
struct LineShift {
    Line first;
    int64_t removed = 0;
    int64_t inserted = 0;
    int64_t oldCount = 0;

    // Where a line went: lines below shift, a replaced line stays on the
    // corresponding new line or the last one when fewer came in; none when all
    // of its lines went and nothing came in.
    std::optional<Line> follow(Line line) const;
    bool replaced(Line line) const { return line >= first && line < first + removed; }
};

}  // namespace vemra::editor
