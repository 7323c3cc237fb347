// The floor for any window that shows text: the bare start-up window plus one label.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>

// Beside the bare window it shows what reading the font configuration and
// drawing a single word cost before any of the program's own work.
int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(w), 1023, 676);
    gtk_container_add(GTK_CONTAINER(w), gtk_label_new("Программа"));
    if (std::getenv("VEMRA_QUIT_WHEN_IDLE")) {
        // The same end as the editor's CPU timing: once the word is drawn
        // and the idle moments after the first drawing have passed.
        g_signal_connect(w, "expose-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                             g_idle_add_full(
                                 G_PRIORITY_LOW + 1, [](gpointer) -> gboolean { _exit(0); }, nullptr, nullptr);
                             return FALSE;
                         }),
                         nullptr);
    } else {
        // End the moment the window is on the screen, before anything is drawn.
        g_signal_connect(w, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { _exit(0); }), nullptr);
    }
    gtk_widget_show_all(w);
    gtk_main();
    return 0;
}
