/* A GTK module loaded into a started copy of the program (GTK_MODULES) to see
 * its windows as a user does: every quarter second it writes the process's
 * identity, the title of each shown window, every shown label's text and the
 * screen rectangle of every named control and button to the file named by
 * VEMRA_PROBE_OUT, so a script can check what is on the screen and click it
 * with xdotool. It only reads; the clicks and keys come from outside. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void describe(GtkWidget* w, gpointer data) {
    FILE* out = data;
    if (!gtk_widget_get_mapped(w)) return;
    if (GTK_IS_LABEL(w)) fprintf(out, "label\t%s\n", gtk_label_get_text(GTK_LABEL(w)));
    const char* name = GTK_IS_BUILDABLE(w) ? gtk_buildable_get_name(GTK_BUILDABLE(w)) : NULL;
    if ((!name || !*name) && GTK_IS_BUTTON(w)) name = gtk_button_get_label(GTK_BUTTON(w));
    if (name && *name) {
        GtkWidget* top = gtk_widget_get_toplevel(w);
        gint x = 0, y = 0, ox = 0, oy = 0;
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        if (gtk_widget_translate_coordinates(w, top, 0, 0, &x, &y) && gtk_widget_get_window(top)) {
            gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
            fprintf(out, "widget\t%s\t%d\t%d\t%d\t%d\n", name, ox + x, oy + y, a.width, a.height);
        }
    }
    if (GTK_IS_CONTAINER(w)) gtk_container_forall(GTK_CONTAINER(w), describe, out);
}

static gboolean report(gpointer path) {
    char tmp[4096];
    snprintf(tmp, sizeof tmp, "%s.tmp", (const char*)path);
    FILE* out = fopen(tmp, "w");
    if (!out) return TRUE;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[n > 0 ? n : 0] = '\0';
    fprintf(out, "pid\t%d\nuid\t%d\nexe\t%s\n", (int)getpid(), (int)getuid(), exe);
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next) {
        GtkWidget* w = l->data;
        if (!gtk_widget_get_mapped(w)) continue;
        const char* title = gtk_window_get_title(GTK_WINDOW(w));
        fprintf(out, "window\t%s\n", title ? title : "");
        describe(w, out);
    }
    g_list_free(tops);
    fclose(out);
    rename(tmp, path);
    return TRUE;
}

G_MODULE_EXPORT void gtk_module_init(gint* argc, gchar*** argv) {
    (void)argc;
    (void)argv;
    const char* path = getenv("VEMRA_PROBE_OUT");
    if (path && *path) g_timeout_add(250, report, g_strdup(path));
}
