// The main window's stored layout alone, built and shown by GTK: the controls' own cost, with no editor, pictures or program behind them.
#include <gtk/gtk.h>

#include "WindowEnd.h"

// Beside the label window it shows what GTK takes for the menu bar, toolbar,
// splitter and status bar the program's window has, before any of the
// program's own work.
int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkBuilder* builder = gtk_builder_new();
    if (!gtk_builder_add_from_file(builder, VEMRA_MAIN_LAYOUT, nullptr)) return 1;
    GtkWidget* w = GTK_WIDGET(gtk_builder_get_object(builder, "Form1"));
    // The version text as the program sets it: a bold face of its own.
    gtk_label_set_markup(GTK_LABEL(gtk_builder_get_object(builder, "Label2")),
                         "<span foreground=\"blue\" weight=\"bold\" size=\"9216\">  [Версия 0.063]  </span>");
    vemra::bench::endAsAsked(w);
    gtk_widget_show(w);
    gtk_main();
    return 0;
}
