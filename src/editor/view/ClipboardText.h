// The editor's text on the GTK clipboard: plain text for every program, and the selection mode it was copied in for Vemra.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "editor/core/SelectionMode.h"

namespace vemra::editor {

struct ClipboardText {
    std::string text;
    SelectionMode copiedAs = SelectionMode::Normal;
};

// Offers `text` under the usual text targets (UTF8_STRING, text/plain, STRING
// and the rest GTK knows), so another program pastes plain lines, and under a
// target of our own that also carries the mode, so a column block pasted back
// into the editor is a column block again.
void putOnClipboard(GtkClipboard* clipboard, ClipboardText content);

// The clipboard's text, with its mode when the editor put it there (Normal for
// text from anywhere else); none when the clipboard holds no text.
std::optional<ClipboardText> takeFromClipboard(GtkClipboard* clipboard);

}  // namespace vemra::editor
