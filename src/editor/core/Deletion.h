// The deleting commands: a character either side, words, lines, the rest of a line, the selection.
#pragma once

#include "editor/core/EditTarget.h"

namespace vemra::editor::edit {

// Each deletes the selection when there is one, except deleteLine and
// deleteToEol, which work on the caret's line whatever is selected.
void deleteSelection(EditTarget& t);
// Backspace: beyond a line's end it only moves the caret left; at a line's
// start it joins the line to the one above.
void deleteBackward(EditTarget& t);
// Delete: at a line's end the next line joins at the caret's column.
void deleteForward(EditTarget& t);
void deleteLastWord(EditTarget& t);
void deleteWord(EditTarget& t);
// The caret's whole line; the caret keeps its column on the line that moves up.
void deleteLine(EditTarget& t);
void deleteToEol(EditTarget& t);

}  // namespace vemra::editor::edit
