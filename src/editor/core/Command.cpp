// Names of the editor's commands, and which of them the model carries out itself.
#include "editor/core/Command.h"

#include <array>

namespace vemra::editor {
namespace {

constexpr std::array<std::string_view, kCommandCount> kNames = {
    "Left", "Right", "Up", "Down", "SelLeft", "SelRight", "SelUp", "SelDown", "WordLeft", "WordRight",
    "SelWordLeft", "SelWordRight", "ScrollUp", "ScrollDown", "PageUp", "PageDown", "SelPageUp",
    "SelPageDown", "PageTop", "PageBottom", "SelPageTop", "SelPageBottom", "LineStart", "LineEnd",
    "SelLineStart", "SelLineEnd", "EditorTop", "EditorBottom", "SelEditorTop", "SelEditorBottom", "ColSelUp",
    "ColSelDown", "ColSelLeft", "ColSelRight", "ColSelPageUp", "ColSelPageDown", "ColSelPageTop",
    "ColSelPageBottom", "ColSelLineStart", "ColSelLineEnd", "ColSelEditorTop", "ColSelEditorBottom",
    "NormalSelect", "ColumnSelect", "LineSelect", "SelectAll", "Copy", "Cut", "Paste", "Undo", "Redo",
    "DeleteChar", "DeleteLastChar", "DeleteLastWord", "DeleteWord", "DeleteLine", "DeleteEol", "LineBreak",
    "InsertLine", "ToggleMode", "Tab", "ShiftTab", "BlockIndent", "BlockUnindent", "MatchBracket",
    "SetMarker0", "SetMarker1", "SetMarker2", "SetMarker3", "SetMarker4", "SetMarker5", "SetMarker6",
    "SetMarker7", "SetMarker8", "SetMarker9", "GotoMarker0", "GotoMarker1", "GotoMarker2", "GotoMarker3",
    "GotoMarker4", "GotoMarker5", "GotoMarker6", "GotoMarker7", "GotoMarker8", "GotoMarker9", "FoldLevel0",
    "FoldLevel1", "FoldLevel2", "FoldLevel3", "FoldLevel4", "FoldLevel5", "FoldLevel6", "FoldLevel7",
    "FoldLevel8", "FoldLevel9", "FoldCurrent", "UnfoldCurrent", "ToggleMarkupWord", "CompletionExecute",
    "AutoCompletionExecute",
};
static_assert(kNames.back() == "AutoCompletionExecute", "one name per command, in order");

}  // namespace

std::string_view commandName(Command command) {
    const auto i = static_cast<size_t>(command);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

bool executedByModel(Command command) {
    switch (command) {
    // The clipboard lives in the view's toolkit: it calls copy(), cut() and paste().
    case Command::Copy:
    case Command::Cut:
    case Command::Paste:
        return false;
    default:
        // Everything up to the marked word is the model's; completion and word
        // expansion are the view's.
        return command <= Command::ToggleMarkupWord;
    }
}

}  // namespace vemra::editor
