// Radio buttons: GTK reports every toggle; we turn that into click and change.
#include "widgets/RadioButton.h"

#include "widgets/Signal.h"

namespace vemra::widgets {

RadioButton::RadioButton(GtkWidget* button, GtkWidget* none) : button_(button), none_(none) {
    connectSignal<void(GtkToggleButton*)>(button_, "toggled", [this](GtkToggleButton* b) {
        if (onChange) onChange();
        if (gtk_toggle_button_get_active(b) && onClick) onClick();
    });
}

void RadioButton::setChecked(bool on) {
    if (on == checked()) return;
    // Unchecking means checking the group's hidden member, which has no handlers.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(on ? button_ : none_), TRUE);
}

}  // namespace vemra::widgets
