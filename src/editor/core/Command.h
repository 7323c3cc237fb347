// The editor's commands: what a key of the key table or a menu entry asks the editor to do.
#pragma once

#include <cstdint>
#include <string_view>

namespace vemra::editor {

// Every command the key table can produce. The model reports the ones it
// does not carry out as not executed, so the caller knows to handle them: the
// view transfers the clipboard and runs completion and word expansion.
enum class Command : uint16_t {
    Left, Right, Up, Down,
    SelLeft, SelRight, SelUp, SelDown,
    WordLeft, WordRight, SelWordLeft, SelWordRight,
    ScrollUp, ScrollDown,
    PageUp, PageDown, SelPageUp, SelPageDown,
    PageTop, PageBottom, SelPageTop, SelPageBottom,
    LineStart, LineEnd, SelLineStart, SelLineEnd,
    EditorTop, EditorBottom, SelEditorTop, SelEditorBottom,
    ColSelUp, ColSelDown, ColSelLeft, ColSelRight,
    ColSelPageUp, ColSelPageDown, ColSelPageTop, ColSelPageBottom,
    ColSelLineStart, ColSelLineEnd, ColSelEditorTop, ColSelEditorBottom,
    NormalSelect, ColumnSelect, LineSelect,
    SelectAll, Copy, Cut, Paste, Undo, Redo,
    DeleteChar, DeleteLastChar, DeleteLastWord, DeleteWord, DeleteLine, DeleteEol,
    LineBreak, InsertLine, ToggleMode, Tab, ShiftTab, BlockIndent, BlockUnindent, MatchBracket,
    SetMarker0, SetMarker1, SetMarker2, SetMarker3, SetMarker4,
    SetMarker5, SetMarker6, SetMarker7, SetMarker8, SetMarker9,
    GotoMarker0, GotoMarker1, GotoMarker2, GotoMarker3, GotoMarker4,
    GotoMarker5, GotoMarker6, GotoMarker7, GotoMarker8, GotoMarker9,
    FoldLevel0, FoldLevel1, FoldLevel2, FoldLevel3, FoldLevel4,
    FoldLevel5, FoldLevel6, FoldLevel7, FoldLevel8, FoldLevel9,
    FoldCurrent, UnfoldCurrent, ToggleMarkupWord,
    CompletionExecute, AutoCompletionExecute,
};

inline constexpr int kCommandCount = static_cast<int>(Command::AutoCompletionExecute) + 1;

// The command's name as written above, for diagnostics and tests.
std::string_view commandName(Command command);

// Whether EditorModel::execute carries the command out itself.
bool executedByModel(Command command);

}  // namespace vemra::editor
