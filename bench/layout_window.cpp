// The main window's stored layout alone, built and shown by GTK: the controls' own cost, with no editor, pictures or program behind them.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowEnd.h"
#include "widgets/StartStages.h"

namespace {

// Takes the control `id` and everything inside it out of the layout, so that
// its share of the window's cost shows as the difference: the whole <child>
// that holds its object goes, packing included. GLib's strings, not the C++
// library's: loading that library would add its own cost to the window's.
bool leaveOut(GString* layout, const char* id) {
    gchar* mark = g_strdup_printf("id=\"%s\"", id);
    const char* at = std::strstr(layout->str, mark);
    g_free(mark);
    if (!at) return false;
    const char* begin = at;
    while (begin > layout->str && std::strncmp(begin, "<child", 6) != 0) --begin;
    if (std::strncmp(begin, "<child", 6) != 0) return false;
    int depth = 0;
    for (const char* pos = begin;;) {
        const char* open = std::strstr(pos, "<child");
        const char* close = std::strstr(pos, "</child>");
        if (!close) return false;
        if (open && open < close) {
            ++depth;
            pos = open + 6;
            continue;
        }
        pos = close + 8;
        if (--depth == 0) {
            g_string_erase(layout, begin - layout->str, pos - begin);
            return true;
        }
    }
}

}  // namespace

// Beside the label window it shows what GTK takes for the menu bar, toolbar,
// splitter and status bar the program's window has, before any of the
// program's own work. `--without ID,ID,...` builds it without those controls.
// `--again N` builds the layout N more times, with every kind of control
// already set up, and `--tokenise N` reads its text N more times with GLib's
// XML reader and no handlers: against a run without them, what one build
// costs and how much of that is reading the XML.
int main(int argc, char** argv) {
    vemra::startMark("main");
    gtk_init(&argc, &argv);
    vemra::startMark("gtk");
    gchar* text = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(VEMRA_MAIN_LAYOUT, &text, &length, nullptr)) return 1;
    GString* layout = g_string_new_len(text, length);
    g_free(text);
    const auto usage = [] {
        std::fprintf(stderr, "usage: layout_window [--without ID,ID,...] [--again N] [--tokenise N]\n");
        return 2;
    };
    int again = 0, tokenise = 0;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 == argc) return usage();
        if (std::strcmp(argv[i], "--again") == 0) {
            again = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--tokenise") == 0) {
            tokenise = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--without") == 0) {
            gchar** ids = g_strsplit(argv[i + 1], ",", -1);
            for (gchar** id = ids; *id; ++id) {
                if (**id && !leaveOut(layout, *id)) {
                    std::fprintf(stderr, "layout_window: no control %s in the layout\n", *id);
                    return 2;
                }
            }
            g_strfreev(ids);
        } else {
            return usage();
        }
    }
    GtkBuilder* builder = gtk_builder_new();
    if (!gtk_builder_add_from_string(builder, layout->str, layout->len, nullptr)) return 1;
    GtkWidget* w = GTK_WIDGET(gtk_builder_get_object(builder, "Form1"));
    // The version text as the program sets it: a bold face of its own.
    if (GObject* version = gtk_builder_get_object(builder, "Label2"))
        gtk_label_set_markup(GTK_LABEL(version),
                             "<span foreground=\"blue\" weight=\"bold\" size=\"9216\">  [Версия 0.063]  </span>");
    for (int i = 0; i < again; ++i) {
        GtkBuilder* more = gtk_builder_new();
        if (!gtk_builder_add_from_string(more, layout->str, layout->len, nullptr)) return 1;
        g_object_unref(more);  // its window stays, never shown, so that no destroying counts
    }
    const GMarkupParser none{};
    for (int i = 0; i < tokenise; ++i) {
        GMarkupParseContext* reader = g_markup_parse_context_new(&none, GMarkupParseFlags{}, nullptr, nullptr);
        if (!g_markup_parse_context_parse(reader, layout->str, layout->len, nullptr)) return 1;
        g_markup_parse_context_free(reader);
    }
    vemra::startMark("windows");
    vemra::widgets::markStartStages(w);
    vemra::bench::endAsAsked(w);
    gtk_widget_show(w);
    vemra::startMark("shown");
    gtk_main();
    return 0;
}
