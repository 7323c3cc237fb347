// The typing options of the editor: auto-indent, grouped undo, the caret past line ends, tabs and trimming.
#pragma once

namespace vemra::editor {

// Typing behaviour; the program turns all of them on.
struct EditorOptions {
    bool autoIndent = true;          // Enter indents the new line like the caret's line
    bool groupUndo = true;           // consecutive edits of one kind undo as one step
    bool scrollPastEol = true;       // the caret may stand beyond the end of a line
    bool smartTabs = true;           // Tab goes to the next word start of the line above
    bool tabsToSpaces = true;        // Tab inserts blanks, never a tab character
    bool trimTrailingSpaces = true;  // a line the user edited loses its trailing blanks when the caret leaves it
};

}  // namespace vemra::editor
