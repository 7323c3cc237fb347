// Giving a window's controls one font, with fallback faces where the first is missing.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace vemra::widgets {

// Sets the font of `root` and of every widget inside it (the labels of
// buttons included). `description` is a Pango font description; a family
// list such as "Tahoma,Liberation Sans 11" takes the first face installed.
void setFontDeep(GtkWidget* root, const std::string& description);

}  // namespace vemra::widgets
