// The floor for any window that shows text: the bare start-up window plus one label.
#include <gtk/gtk.h>

#include "WindowEnd.h"
#include "widgets/StartStages.h"

// Beside the bare window it shows what reading the font configuration and
// drawing a single word cost before any of the program's own work. Once
// mapped it has drawn nothing yet; to idle, its word is drawn.
int main(int argc, char** argv) {
    vemra::startMark("main");
    gtk_init(&argc, &argv);
    vemra::startMark("gtk");
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(w), 1023, 676);
    gtk_container_add(GTK_CONTAINER(w), gtk_label_new("Программа"));
    vemra::startMark("windows");
    vemra::widgets::markStartStages(w);
    vemra::bench::endAsAsked(w);
    gtk_widget_show_all(w);
    vemra::startMark("shown");
    gtk_main();
    return 0;
}
