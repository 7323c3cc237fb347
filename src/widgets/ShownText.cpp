// Labels, tooltips and window titles set from outside text, made valid UTF-8 first.
#include "widgets/ShownText.h"

#include "system/ValidUtf8.h"

namespace vemra::widgets {

void setLabelText(GtkWidget* label, const std::string& text) { gtk_label_set_text(GTK_LABEL(label), validUtf8(text).c_str()); }

void setTooltip(GtkWidget* widget, const std::string& text) {
    gtk_widget_set_tooltip_text(widget, text.empty() ? nullptr : validUtf8(text).c_str());
}

void setWindowTitle(GtkWindow* window, const std::string& text) { gtk_window_set_title(window, validUtf8(text).c_str()); }

}  // namespace vemra::widgets
