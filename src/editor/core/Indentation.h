// Indentation rules of typing: leading and trailing blanks, smart tab stops, one indent step.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/core/LineSource.h"
#include "editor/core/Types.h"

namespace vemra::editor::indent {

// One step of block indent and unindent, and the distance between the tab
// stops Tab falls back to when the lines above give none: two blanks, the
// indentation pupils see in the program's own code fragments.
inline constexpr int64_t kStep = 2;

struct Leading {
    Byte bytes;              // where the leading blanks (spaces and tabs) end
    Column columns;          // the display column they reach
    bool wholeLine = false;  // the line holds nothing but blanks (or nothing)
};
Leading leadingBlanks(std::string_view line);

// Byte offset where the line's trailing blanks begin (the length when there are none).
Byte trailingBlanksStart(std::string_view line);

// The column Tab moves to from `column` on `line`: the start of the next word
// after `column` in the nearest line above that has any non-blank character,
// or else the next multiple of kStep. A word here is any run of non-blanks.
Column smartTabColumn(const LineSource& text, Line line, Column column);

// The next multiple of kStep after `column`.
constexpr Column nextStep(Column column) { return Column((column.value / kStep + 1) * kStep); }

// Where the leading bytes that one unindent step removes end: after a leading
// tab, or after up to kStep leading spaces.
Byte unindentBytes(std::string_view line);

}  // namespace vemra::editor::indent
