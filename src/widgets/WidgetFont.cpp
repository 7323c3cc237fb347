// Fonts over a whole widget tree.
#include "widgets/WidgetFont.h"

namespace vemra::widgets {
namespace {

void apply(GtkWidget* w, gpointer font) {
    gtk_widget_modify_font(w, static_cast<PangoFontDescription*>(font));
    // forall, not foreach: a button's label is an internal child.
    if (GTK_IS_CONTAINER(w)) gtk_container_forall(GTK_CONTAINER(w), apply, font);
}

}  // namespace

void setFontDeep(GtkWidget* root, const std::string& description) {
    PangoFontDescription* font = pango_font_description_from_string(description.c_str());
    apply(root, font);
    pango_font_description_free(font);
}

}  // namespace vemra::widgets
