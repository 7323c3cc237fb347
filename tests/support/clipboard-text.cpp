// Another program on the display reading the clipboard through GTK: prints its text, or with --targets the targets offered.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (argc > 1 && std::strcmp(argv[1], "--targets") == 0) {
        GdkAtom* targets = nullptr;
        gint count = 0;
        if (!gtk_clipboard_wait_for_targets(clipboard, &targets, &count)) return 1;
        for (gint i = 0; i < count; ++i) {
            gchar* name = gdk_atom_name(targets[i]);
            std::printf("%s\n", name);
            g_free(name);
        }
        g_free(targets);
        return 0;
    }
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    if (!text) return 1;
    std::fputs(text, stdout);
    g_free(text);
    return 0;
}
