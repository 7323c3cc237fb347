// The deleting commands: a character either side, words, lines, the rest of a line, the selection.
#pragma once

#include "editor/core/EditTarget.h"

namespace vemra::editor::edit {

// Each deletes the selection when there is one, except deleteLine and
// deleteToEol, which work on the caret's line whatever is selected.
// The selection goes as its mode says: running text, a column block's
// columns, or whole lines.
void deleteSelection(EditTarget& t);
// Before text takes the selection's place: the same, except that selected
// whole lines leave one empty line behind for the text.
void clearSelectionForText(EditTarget& t);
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
