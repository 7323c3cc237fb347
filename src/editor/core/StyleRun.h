// One coloured stretch of a line, as the highlighter hands it to the view and the exporter.
#pragma once

#include <cstdint>

#include "editor/core/TextStyle.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// Bytes [start, start + length) of one line are of `kind`. The runs of a line
// are in order, never empty, and together cover every byte of it exactly once.
// A run boundary always has an ASCII byte on at least one side, so it never
// falls inside a UTF-8 sequence.
struct StyleRun {
    Byte start;
    int64_t length = 0;
    TokenKind kind = TokenKind::Other;
    constexpr bool operator==(const StyleRun&) const = default;
};

}  // namespace vemra::editor
