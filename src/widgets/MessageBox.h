// The simple message box: a text and an OK button, shown modally.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace vemra::widgets {

void showMessage(GtkWindow* owner, const std::string& text);

}  // namespace vemra::widgets
