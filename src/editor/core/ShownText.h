// The part of a line a window shows, as it is shown: tabs as blanks, bad bytes and control characters as U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/Types.h"

namespace vemra::editor {

// The text drawn for a line between two columns. `offsets` holds, for each
// byte of the line from `firstByte` to `endByte` (both included), where it
// lands in `text`: the bytes of one character all land on its first.
struct ShownText {
    std::string text;
    Byte firstByte;
    Byte endByte;
    int64_t leadingColumns = 0;  // blanks standing for a tab cut by the left edge
    std::vector<int> offsets;

    // The characters of `line` drawn from display column `firstColumn` on, `columns` of them.
    static ShownText of(std::string_view line, Column firstColumn, int64_t columns);

    // Where a byte of the line lands in `text`; bytes outside the shown part land at its edges.
    int offsetOf(Byte byte) const;
};

}  // namespace vemra::editor
