// A multi-line text field read and filled as a list of lines.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "system/TextFile.h"

namespace vemra::widgets {

// Wraps a GtkTextView of a layout (the layout owns it). The text is its lines
// joined by LF, without a break after the last one, so an empty text has no
// lines and adding to it gives the first line.
class Memo {
public:
    explicit Memo(GtkWidget* textView) : view_(textView) {}
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;

    std::string text() const;
    Lines lines() const;
    int lineCount() const { return static_cast<int>(lines().size()); }
    void clear();
    void add(const std::string& line);
    GtkWidget* widget() const { return view_; }

private:
    GtkTextBuffer* buffer() const { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_)); }
    GtkWidget* view_;
};

}  // namespace vemra::widgets
