// Word-wise caret targets over a document's lines, for word moves and word deletes.
#pragma once

#include "editor/core/LineSource.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// The start of the next word: past the rest of the word (or run of
// punctuation) at `from`, then past blanks, staying on the line; from the end
// of a line, the start of the next line. `from` must be a valid position on a
// line and a character boundary.
Position wordRight(const LineSource& text, Position from);

// The start of the word before `from`: back over blanks, then over the word (or
// run of punctuation) before them; from the start of a line, the end of the line above.
Position wordLeft(const LineSource& text, Position from);

}  // namespace vemra::editor
