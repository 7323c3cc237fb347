// A column selection as a rectangle of display columns over a run of lines, and the bytes it covers on each line.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "editor/core/Caret.h"
#include "editor/core/Document.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// Lines [top, bottom] and display columns [left, right). Columns count as
// drawn: one per character (Cyrillic too), a tab up to the next tab stop, and
// the columns past a line's end where the caret or the anchor stood beyond it.
struct ColumnBlock {
    Line top;
    Line bottom;
    Column left;
    Column right;

    // The block between the anchor and the column the caret aims at (see Caret::targetColumn).
    static ColumnBlock of(const Caret& caret);

    // The bytes of one line inside the block; an empty range at the line's end
    // when the line is too short to reach it. A tab that the left edge cuts
    // belongs to the block; one that the right edge cuts does not, so an edge
    // inside a tab never splits it.
    std::pair<Byte, Byte> bytesOn(std::string_view text) const;

    // The block's text: one piece per line, joined by "\n", short lines
    // giving what they have (no padding).
    std::string text(const Document& doc) const;
};

}  // namespace vemra::editor
