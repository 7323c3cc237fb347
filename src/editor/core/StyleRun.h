// One coloured stretch of a line, as the highlighter hands it to the view and the exporter.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/pascal/TokenKind.h"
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

    Byte end() const { return start + length; }
    // The run's bytes in the line it was lexed from.
    std::string_view textIn(std::string_view line) const {
        return line.substr(static_cast<size_t>(start.value), static_cast<size_t>(length));
    }
    constexpr bool operator==(const StyleRun&) const = default;
};

}  // namespace vemra::editor
