// A status bar with one simple text, as the build commands use it.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace vemra::widgets {

class StatusBar {
public:
    explicit StatusBar(GtkWidget* statusbar);
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    const std::string& simpleText() const { return text_; }
    void setSimpleText(const std::string& text);

private:
    GtkStatusbar* bar_;
    guint context_;
    std::string text_;
};

}  // namespace vemra::widgets
