// The editor's commands: what a key of the key table or a menu entry asks the editor to do.
#pragma once

#include <cstdint>
#include <string_view>

namespace vemra::editor {

// Every command the key table can produce, in order; the one list from which
// both the enum and the names are made. The model reports the ones it does
// not carry out as not executed, so the caller knows to handle them: the view
// transfers the clipboard and runs completion and word expansion.
// The list keeps its lines by kind of command, not as a formatter would fill them.
// clang-format off
#define VEMRA_EDITOR_COMMANDS(X) \
    X(Left) X(Right) X(Up) X(Down) \
    X(SelLeft) X(SelRight) X(SelUp) X(SelDown) \
    X(WordLeft) X(WordRight) X(SelWordLeft) X(SelWordRight) \
    X(ScrollUp) X(ScrollDown) \
    X(PageUp) X(PageDown) X(SelPageUp) X(SelPageDown) \
    X(PageTop) X(PageBottom) X(SelPageTop) X(SelPageBottom) \
    X(LineStart) X(LineEnd) X(SelLineStart) X(SelLineEnd) \
    X(EditorTop) X(EditorBottom) X(SelEditorTop) X(SelEditorBottom) \
    X(ColSelUp) X(ColSelDown) X(ColSelLeft) X(ColSelRight) \
    X(ColSelPageUp) X(ColSelPageDown) X(ColSelPageTop) X(ColSelPageBottom) \
    X(ColSelLineStart) X(ColSelLineEnd) X(ColSelEditorTop) X(ColSelEditorBottom) \
    X(NormalSelect) X(ColumnSelect) X(LineSelect) \
    X(SelectAll) X(Copy) X(Cut) X(Paste) X(Undo) X(Redo) \
    X(DeleteChar) X(DeleteLastChar) X(DeleteLastWord) X(DeleteWord) X(DeleteLine) X(DeleteEol) \
    X(LineBreak) X(InsertLine) X(ToggleMode) X(Tab) X(ShiftTab) X(BlockIndent) X(BlockUnindent) X(MatchBracket) \
    X(SetMarker0) X(SetMarker1) X(SetMarker2) X(SetMarker3) X(SetMarker4) \
    X(SetMarker5) X(SetMarker6) X(SetMarker7) X(SetMarker8) X(SetMarker9) \
    X(GotoMarker0) X(GotoMarker1) X(GotoMarker2) X(GotoMarker3) X(GotoMarker4) \
    X(GotoMarker5) X(GotoMarker6) X(GotoMarker7) X(GotoMarker8) X(GotoMarker9) \
    X(FoldLevel0) X(FoldLevel1) X(FoldLevel2) X(FoldLevel3) X(FoldLevel4) \
    X(FoldLevel5) X(FoldLevel6) X(FoldLevel7) X(FoldLevel8) X(FoldLevel9) \
    X(FoldCurrent) X(UnfoldCurrent) X(ToggleMarkupWord) \
    X(CompletionExecute) X(AutoCompletionExecute)
// clang-format on

#define VEMRA_COMMAND_ENUMERATOR(name) name,
enum class Command : uint16_t { VEMRA_EDITOR_COMMANDS(VEMRA_COMMAND_ENUMERATOR) };
#undef VEMRA_COMMAND_ENUMERATOR

#define VEMRA_COMMAND_ONE(name) +1
inline constexpr int kCommandCount = 0 VEMRA_EDITOR_COMMANDS(VEMRA_COMMAND_ONE);
#undef VEMRA_COMMAND_ONE

// The command's name as written in the list, for diagnostics and tests.
std::string_view commandName(Command command);

// Whether EditorModel::execute carries the command out itself.
bool executedByModel(Command command);

}  // namespace vemra::editor
