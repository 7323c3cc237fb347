// The reference for start-up timing: the smallest GTK 2 program that maps a window.
#include <gtk/gtk.h>

#include "WindowEnd.h"

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(w), 1023, 676);
    // End the moment the window is on the screen: the timing script measures exec to exit.
    vemra::bench::endWhenMapped(w);
    gtk_widget_show(w);
    gtk_main();
    return 0;
}
