// What an editing command works on: the document, the caret on it and the typing options.
#pragma once

#include <string>

#include "editor/core/Caret.h"
#include "editor/core/Document.h"
#include "editor/core/EditorOptions.h"

namespace vemra::editor::edit {

// The commands change the document and place the caret; undo steps and the
// trimming of the line the caret leaves are their caller's. A command that
// changes the caret's line says so in editedLine, which makes that line one
// to trim once the caret leaves it.
struct EditTarget {
    Document& doc;
    Caret& caret;
    const EditorOptions& options;
    bool insertMode = true;  // false: overwrite
    bool editedLine = false;
};

// The blanks that fill the columns between a line's end and a caret beyond it.
inline std::string padding(const Caret& caret) { return std::string(static_cast<size_t>(caret.beyond()), ' '); }

}  // namespace vemra::editor::edit
