// What copying, deleting and pasting do with a column block or with whole selected lines.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/EditTarget.h"

namespace vemra::editor::edit {

// The selected text as its mode reads it: running text; a column block's
// pieces joined by "\n"; whole lines, each followed by "\n". "" without a selection.
std::string selectionText(const Document& doc, const Caret& caret);

// Removes a column block's bytes from each of its lines; the caret goes to
// the block's top left corner (beyond the end when the top line is short).
void deleteColumnBlock(EditTarget& t);
// Removes the selected lines, breaks included; with `keepOne` their text only,
// leaving one empty line for text to take their place. The caret goes to the
// start of the line now standing where the first one stood.
void deleteSelectedLines(EditTarget& t, bool keepOne);

// Pastes the pieces of a block copied as a column ("\n" between them) one
// below the other, each at the caret's display column: short lines are padded
// with blanks, lines are added at the end when the text runs out of them. The
// caret ends just after the last piece.
void pasteColumn(EditTarget& t, std::string_view pieces);
// Pastes lines copied whole in front of the caret's line (after deleting the
// selection); the caret goes to the start of its line, now below them.
void pasteLines(EditTarget& t, std::string_view lines);

}  // namespace vemra::editor::edit
