// The simple message box: a text and an OK button, shown modally.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace vemra::widgets {

void showMessage(GtkWindow* owner, const std::string& text);

// A modal question with one button for each of `answers`, left to right;
// returns the index of the one pressed, or -1 when the box was closed
// another way (Escape, the window's close button).
int askChoice(GtkWindow* owner, const std::string& text, const std::vector<std::string>& answers);

}  // namespace vemra::widgets
