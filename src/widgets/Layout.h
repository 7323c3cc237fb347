// A window's stored layout: a GtkBuilder file compiled into the program, scaled to the screen.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "widgets/GHandle.h"

namespace vemra::widgets {

// Owns the builder (and through it every object the layout made that no
// container holds yet). Identity: the objects belong to this one layout.
class Layout {
public:
    // Builds the layout stored under `name` (e.g. "main" for layouts/main.ui).
    // Throws vemra::Error when it is missing or malformed: a program without
    // its layouts must not start half-built.
    explicit Layout(const std::string& name);
    // Builds a layout from its text (tests build small layouts of their own).
    static Layout fromText(const std::string& name, const std::string& text);
    Layout(Layout&&) = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // The object named `id` in the layout; throws vemra::Error when there is none.
    GObject* object(const std::string& id) const;
    // The object named `id`, or nullptr when the layout has none.
    GObject* find(const std::string& id) const;
    GtkWidget* widget(const std::string& id) const { return GTK_WIDGET(object(id)); }
    template <class T>
    T* as(const std::string& id) const {
        return reinterpret_cast<T*>(object(id));
    }

    // Scales every fixed position and size request below `root` by `factor`
    // (layouts are designed at 96 pixels per inch).
    static void scale(GtkWidget* root, double factor);
    // Screen resolution over 96, as the scaling factor for this display.
    static double screenFactor();

private:
    Layout(const std::string& name, const std::string& text, bool);
    GObjectRef<GtkBuilder> builder_;
    std::string name_;
};

}  // namespace vemra::widgets
