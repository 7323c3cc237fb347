// The inserting commands: typed text, pasted text, line breaks with auto-indent, Tab and block indentation.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/EditTarget.h"

namespace vemra::editor::edit {

// Typed text without its control characters (what a key press may carry besides text).
std::string printable(std::string_view text);

// Each of these replaces the selection; at a caret beyond the line's end the
// blanks up to the caret come first. An empty text gets its first line.
// `typed` replaces as many characters after the caret in overwrite mode.
void typeText(EditTarget& t, std::string_view typed);
// `lines` is separated by "\n" only.
void paste(EditTarget& t, std::string_view lines);
// Enter (the caret moves to the new line) or inserting a line break after the
// caret (it stays); with auto-indent the new line starts like the caret's line.
void lineBreak(EditTarget& t, bool moveCaret);
// Tab within one line: blanks to the next tab stop, or a tab character.
void tab(EditTarget& t);
// Shifts the lines the selection touches (or the caret's line) one step in or out.
void indentBlock(EditTarget& t, bool indent);

}  // namespace vemra::editor::edit
