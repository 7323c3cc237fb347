// How the start-up timing's reference windows end: once mapped, or once drawn and idle as the editor's CPU timing ends.
#pragma once

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>

namespace vemra::bench {

// Ends the process the moment `window` is on the screen.
inline void endWhenMapped(GtkWidget* window) {
    g_signal_connect(window, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { _exit(0); }), nullptr);
}

// Ends it once `window` is drawn and the idle moments after its first drawing
// have passed: the end `VEMRA_QUIT_WHEN_IDLE` gives the editor.
inline void endWhenDrawnAndIdle(GtkWidget* window) {
    g_signal_connect(window, "expose-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                         g_idle_add_full(
                             G_PRIORITY_LOW + 1, [](gpointer) -> gboolean { _exit(0); }, nullptr, nullptr);
                         return FALSE;
                     }),
                     nullptr);
}

// As the editor is asked to end: drawn and idle with VEMRA_QUIT_WHEN_IDLE
// set, else once mapped.
inline void endAsAsked(GtkWidget* window) {
    if (std::getenv("VEMRA_QUIT_WHEN_IDLE")) endWhenDrawnAndIdle(window);
    else endWhenMapped(window);
}

}  // namespace vemra::bench
