// Marks a window's last start-up stages (first screen painted, mapped) for the start-up timing, when VEMRA_TRACE_START asks.
#pragma once

#include <gtk/gtk.h>

#include <cstdlib>

#include "system/StartMark.h"

namespace vemra::widgets {

// Connect before any handler that ends the program once the window is
// mapped, so the mark comes first. GDK draws the window's own parts after its
// children's (the editor among them): the end of that is the first screen
// painted. Which of the two comes first depends on when the server's answer
// to the mapping arrives. Header-only, like the marker, for the reference
// windows the timing compares with.
inline void markStartStages(GtkWidget* window) {
    if (!std::getenv("VEMRA_TRACE_START")) return;
    // A stage is marked the first time only: a window is drawn and mapped again later.
    struct Once {
        const char* stage;
        bool marked;
    };
    static Once painted{"painted", false};
    static Once mapped{"mapped", false};
    auto mark = +[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
        auto* once = static_cast<Once*>(data);
        if (!once->marked) startMark(once->stage);
        once->marked = true;
        return FALSE;
    };
    g_signal_connect_after(window, "expose-event", G_CALLBACK(mark), &painted);
    g_signal_connect(window, "map-event", G_CALLBACK(mark), &mapped);
}

}  // namespace vemra::widgets
