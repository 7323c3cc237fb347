// Drawing on GDK windows with Cairo: a context that destroys itself, the theme's colours as ours, and ours as Cairo's.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>

#include "editor/core/TextStyle.h"

namespace vemra::editor {

struct CairoDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoDestroy>;

// A Cairo context drawing on the widget's window, clipped to what the expose
// event asks to be redrawn; destroyed with its owner.
inline CairoContext cairoForExpose(GtkWidget* widget, const GdkEventExpose* event) {
    CairoContext cr(gdk_cairo_create(gtk_widget_get_window(widget)));
    gdk_cairo_region(cr.get(), event->region);
    cairo_clip(cr.get());
    return cr;
}

// A GDK colour (16 bits a channel) as the 8-bit colour the painters and the export use.
inline Rgb rgbOf(const GdkColor& c) {
    return Rgb{static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8), static_cast<uint8_t>(c.blue >> 8)};
}

// The colour Cairo paints with next; a theme's colour goes through rgbOf first.
inline void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

}  // namespace vemra::editor
