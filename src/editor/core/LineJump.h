// Reading what the pupil typed into "go to line": a line number, or line and column as compiler messages give them.
#pragma once

#include <optional>
#include <string_view>

#include "editor/core/Document.h"
#include "editor/core/Types.h"

namespace vemra::editor {

struct LineJump {
    int64_t line = 1;    // counted from 1
    int64_t column = 0;  // counted from 1 (a byte of the line, a tab one); 0 when none was given
};

// "112", "112:5" or "112,5", blanks around allowed; none for anything else
// (letters, signs, a number too long to be a line, a line or column of 0).
std::optional<LineJump> parseLineJump(std::string_view typed);

// Where the jump lands in `doc`: the line clamped to the text, the column
// clamped to the line's end and moved back to a character's start.
Position placeOf(const Document& doc, LineJump jump);

}  // namespace vemra::editor
