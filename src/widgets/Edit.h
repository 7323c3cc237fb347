// A one-line edit with a change event for every change of its text.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace vemra::widgets {

// Wraps a GtkEntry of a layout (the layout owns the widget). onChange runs
// once for each change of the text, typed or set by the program; setting the
// text it already has runs nothing.
class Edit {
public:
    explicit Edit(GtkWidget* entry);
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    std::string text() const { return gtk_entry_get_text(GTK_ENTRY(entry_)); }
    void setText(const std::string& text);
    GtkWidget* widget() const { return entry_; }

    std::function<void()> onChange;

private:
    GtkWidget* entry_;
};

}  // namespace vemra::widgets
