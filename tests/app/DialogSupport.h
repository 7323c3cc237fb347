// Opening a secondary window the way a user does and acting inside it while it is shown modally.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/GuiHarness.h"

namespace vemra::app {

// Closes a window by its title bar's close button.
inline void closeByTitleBar(GtkWindow* w) {
    GdkEvent* ev = gdk_event_new(GDK_DELETE);
    ev->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(w))));
    gtk_main_do_event(ev);
    gdk_event_free(ev);
}

// Runs `open` (a menu entry, a button) and `inside` once the modal window it
// opens is up and active; a window still shown afterwards is closed by its
// title bar, so a failed expectation never leaves the test waiting.
inline void inDialog(const std::function<void()>& open, const std::function<void(GtkWindow*)>& inside) {
    bool ran = false;
    test::answerNextDialog([&](GtkWindow* w) {
        ran = true;
        // Tests beside this one share the display and may take its focus at
        // any moment, before the window had it or just after: what counts is
        // that it became active (which runs its activation handler), not
        // that it still is. Without the focus it is given it the way a click
        // on it would.
        bool becameActive = gtk_window_is_active(w);
        const gulong watch = g_signal_connect(w, "notify::is-active", G_CALLBACK(+[](GtkWindow* win, GParamSpec*, bool* flag) {
                                                  if (gtk_window_is_active(win)) *flag = true;
                                              }),
                                              &becameActive);
        if (!test::pumpUntil([&] { return becameActive; }, 1000)) test::showAndWait(GTK_WIDGET(w));
        g_signal_handler_disconnect(w, watch);
        EXPECT_TRUE(becameActive) << "the window never became active";
        inside(w);
        if (gtk_widget_get_visible(GTK_WIDGET(w))) closeByTitleBar(w);
    });
    open();
    EXPECT_TRUE(ran) << "no window came up";
}

// The README's picture of a window (see test::docShot).
inline void docShot(GtkWindow* w, const char* name) { test::docShot(GTK_WIDGET(w), name); }

inline bool shown(GtkWindow* w) { return gtk_widget_get_visible(GTK_WIDGET(w)); }

}  // namespace vemra::app
