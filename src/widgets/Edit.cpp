// One-line edits.
#include "widgets/Edit.h"

#include "widgets/Signal.h"

namespace vemra::widgets {

Edit::Edit(GtkWidget* entry) : entry_(entry) {
    connectSignal<void(GtkEditable*)>(entry_, "changed", [this](GtkEditable*) {
        if (onChange) onChange();
    });
}

void Edit::setText(const std::string& text) {
    // The same text is no change, so it runs no change event.
    if (text == gtk_entry_get_text(GTK_ENTRY(entry_))) return;
    gtk_entry_set_text(GTK_ENTRY(entry_), text.c_str());
}

}  // namespace vemra::widgets
