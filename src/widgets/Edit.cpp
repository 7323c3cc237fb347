// One-line edits.
#include "widgets/Edit.h"

#include "system/ValidUtf8.h"
#include "widgets/Signal.h"

namespace vemra::widgets {

Edit::Edit(GtkWidget* entry) : entry_(entry) {
    connectSignal<void(GtkEditable*)>(entry_, "changed", [this](GtkEditable*) {
        if (onChange) onChange();
    });
}

void Edit::setText(const std::string& text) {
    const std::string shown = validUtf8(text);
    // The same text is no change, so it runs no change event.
    if (shown == gtk_entry_get_text(GTK_ENTRY(entry_))) return;
    gtk_entry_set_text(GTK_ENTRY(entry_), shown.c_str());
}

}  // namespace vemra::widgets
