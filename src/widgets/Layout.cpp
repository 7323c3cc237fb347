// Layouts from the program's compiled-in resources.
#include "widgets/Layout.h"

#include <cmath>

#include "system/Error.h"
#include "widgets/Resources.h"

namespace vemra::widgets {

Layout::Layout(const std::string& name) : Layout(name, Resources::text("/vemra/layouts/" + name + ".ui"), true) {}

Layout Layout::fromText(const std::string& name, const std::string& text) { return Layout(name, text, true); }

Layout::Layout(const std::string& name, const std::string& text, bool)
    : builder_(GObjectRef<GtkBuilder>::adopt(gtk_builder_new())), name_(name) {
    GErrorPtr err;
    if (!gtk_builder_add_from_string(builder_.get(), text.data(), text.size(), err.out()))
        throw Error("Layout \"" + name + "\" is broken: " + (err ? err.get()->message : "unknown error"));
    // Widgets answer to their layout names, so code and tests find them by the
    // same names the layout gives them.
    GSList* objects = gtk_builder_get_objects(builder_.get());
    // The builder also returns objects that are not widgets, such as models and adjustments; they
    // have no widget name to set.
    for (GSList* o = objects; o; o = o->next) {
        if (GTK_IS_WIDGET(o->data)) gtk_widget_set_name(GTK_WIDGET(o->data), gtk_buildable_get_name(GTK_BUILDABLE(o->data)));
    }
    // Frees the list cells alone; the objects in them still belong to the builder.
    g_slist_free(objects);
}

// The pointer is borrowed: no reference is added for the caller.
GObject* Layout::find(const std::string& id) const { return gtk_builder_get_object(builder_.get(), id.c_str()); }

GObject* Layout::object(const std::string& id) const {
    GObject* obj = find(id);
    if (!obj) throw Error("Layout \"" + name_ + "\" has no object \"" + id + "\"");
    return obj;
}

namespace {

// Zero and negative values pass through unchanged, because GTK uses -1 for "no size requested".
// Others round to the nearest pixel: 75 at 1.25 is 93.75, giving 94.
int scaled(int v, double f) { return v <= 0 ? v : static_cast<int>(std::lround(v * f)); }

// Scales this widget's own size request, then the positions of its children if it is a GtkFixed,
// then each child in turn by recursion. A request of 100 by -1 at 1.5 becomes 150 by -1.
void scaleWidget(GtkWidget* w, double f) {
    gint width = -1, height = -1;
    gtk_widget_get_size_request(w, &width, &height);
    if (width > 0 || height > 0) gtk_widget_set_size_request(w, scaled(width, f), scaled(height, f));
    if (GTK_IS_FIXED(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k; k = k->next) {
            gint x = 0, y = 0;
            gtk_container_child_get(GTK_CONTAINER(w), GTK_WIDGET(k->data), "x", &x, "y", &y, nullptr);
            gtk_fixed_move(GTK_FIXED(w), GTK_WIDGET(k->data), scaled(x, f), scaled(y, f));
        }
        g_list_free(kids);
    }
    if (GTK_IS_CONTAINER(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k; k = k->next) scaleWidget(GTK_WIDGET(k->data), f);
        g_list_free(kids);
    }
}

}  // namespace

// Differences under one percent are skipped. Scaling works on the current values, so calling it
// twice on one tree multiplies the factors: 1.5 twice gives 2.25.
void Layout::scale(GtkWidget* root, double factor) {
    if (std::fabs(factor - 1.0) < 0.01) return;
    scaleWidget(root, factor);
}

// GDK reports -1 when no resolution is set, and the layout then keeps its designed size. 120 dpi
// gives 1.25.
double Layout::screenFactor() {
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

}  // namespace vemra::widgets
