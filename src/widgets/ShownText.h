// Setters that put outside text into labels, tooltips and window titles, always through the UTF-8 gate.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace vemra::widgets {

// Each hands GTK the text as validUtf8() makes it: GTK, Pango and the
// accessibility bridge read these strings, and the bridge ends the program on
// a string that is not UTF-8. Use them (or the controls' own setters, which
// go through the same gate) for every text that comes from outside the
// program's own sources.
void setLabelText(GtkWidget* label, const std::string& text);
// An empty text removes the tooltip.
void setTooltip(GtkWidget* widget, const std::string& text);
void setWindowTitle(GtkWindow* window, const std::string& text);

}  // namespace vemra::widgets
