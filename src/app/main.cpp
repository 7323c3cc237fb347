// Program entry: starts GTK, opens the main window and runs the event loop.
#include <gtk/gtk.h>

#include <cstdio>
#include <exception>

#include "widgets/ErrorReport.h"
#include "widgets/Signal.h"

namespace {

// Until the full main window lands, the program opens its empty frame so the
// build, start-up and installation paths can be exercised end to end.
GtkWidget* createMainWindow() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window, "Form1");
    gtk_window_set_title(GTK_WINDOW(window), "Простой редактор Pascal файлов");
    gtk_window_set_default_size(GTK_WINDOW(window), 1023, 676);
    vemra::widgets::connectSignal<void(GtkWidget*)>(window, "destroy", [](GtkWidget*) { gtk_main_quit(); });
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        gtk_init(&argc, &argv);
        GtkWidget* window = createMainWindow();
        gtk_widget_show_all(window);
        gtk_main();
        return 0;
    } catch (const std::exception& e) {
        // Anything that escapes before the loop runs has no window to show it in.
        std::fprintf(stderr, "Vemra_lin: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Vemra_lin: unknown error\n");
    }
    return 1;
}
