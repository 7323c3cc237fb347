// An editor in a shown window for the benchmarks, 1000 x 700 pixels like a small laptop screen.
#pragma once

#include <gtk/gtk.h>

#include "editor/view/EditorView.h"

namespace vemra::bench {

// The window is destroyed with this object; `bar`, when asked for, is a
// status bar under the editor, which the window owns.
struct ShownEditor {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    editor::EditorView view;
    GtkWidget* bar = nullptr;

    explicit ShownEditor(bool withStatusBar = false) {
        gtk_window_set_default_size(GTK_WINDOW(window), 1000, 700);
        if (withStatusBar) {
            GtkWidget* box = gtk_vbox_new(FALSE, 0);
            bar = gtk_statusbar_new();
            gtk_box_pack_start(GTK_BOX(box), view.widget(), TRUE, TRUE, 0);
            gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(window), box);
        } else {
            gtk_container_add(GTK_CONTAINER(window), view.widget());
        }
        gtk_widget_show_all(window);
        view.grabFocus();
        settle();
    }
    ~ShownEditor() {
        gtk_widget_destroy(window);
        settle();
    }
    ShownEditor(const ShownEditor&) = delete;
    ShownEditor& operator=(const ShownEditor&) = delete;

    static void settle() {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    // Draws the whole text area once, off screen, as an expose would.
    void draw() {
        GdkPixmap* p = gtk_widget_get_snapshot(view.textArea(), nullptr);
        if (p) g_object_unref(p);
    }
};

}  // namespace vemra::bench
