// A shortcut label that writes keypad keys with a "Num" before them.
#include "widgets/KeypadShortcutLabel.h"

#include <string>

namespace vemra::widgets {
namespace {

// GTK builds a shortcut's text from the modifier names, a separator and the
// key's character, with no hook for the key part; the separator is a field
// of the label's class. A class of our own whose separator is "+Num " turns
// Ctrl with the keypad's "+" into "Ctrl+Num +", and still follows every
// change of the entry's shortcut as an ordinary label does.
void classInit(gpointer klass, gpointer) {
    auto* k = static_cast<GtkAccelLabelClass*>(klass);
    // The class lives as long as the process; its strings with it.
    k->mod_separator = g_strdup("+Num ");
}

GType keypadLabelType() {
    static const GType type =
        g_type_register_static_simple(GTK_TYPE_ACCEL_LABEL, "VemraKeypadShortcutLabel", sizeof(GtkAccelLabelClass), classInit,
                                      sizeof(GtkAccelLabel), nullptr, GTypeFlags(0));
    return type;
}

}  // namespace

void showKeypadShortcut(GtkWidget* menuItem) {
    GtkWidget* old = gtk_bin_get_child(GTK_BIN(menuItem));
    const std::string caption = old && GTK_IS_LABEL(old) ? gtk_label_get_label(GTK_LABEL(old)) : "";
    const gboolean underline = old && GTK_IS_LABEL(old) ? gtk_label_get_use_underline(GTK_LABEL(old)) : FALSE;
    if (old) gtk_container_remove(GTK_CONTAINER(menuItem), old);
    // The same alignment GTK gives the label a menu entry makes for itself.
    GtkWidget* label = GTK_WIDGET(g_object_new(keypadLabelType(), "label", caption.c_str(), "use-underline", underline, "xalign",
                                               0.0, "yalign", 0.5, nullptr));
    gtk_container_add(GTK_CONTAINER(menuItem), label);
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), menuItem);
    gtk_widget_show(label);
}

}  // namespace vemra::widgets
