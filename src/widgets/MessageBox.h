// The simple message box: a text and an OK button, shown modally.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace vemra::widgets {

// What the box tells: a notice, or a failure (shown with the error icon).
enum class MessageKind { Info, Error };

// `detail`, when given, is shown under the text in a smaller line (which
// file, and the system's reason).
void showMessage(GtkWindow* owner, const std::string& text, MessageKind kind = MessageKind::Info, const std::string& detail = {});

// A modal question with one button for each of `answers`, left to right;
// returns the index of the one pressed, or -1 when the box was closed
// another way (Escape, the window's close button).
int askChoice(GtkWindow* owner, const std::string& text, const std::vector<std::string>& answers);

}  // namespace vemra::widgets
