// A radio button with the click rule the program relies on.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace vemra::widgets {

// Checking a button that was not checked, by the user or by the program, runs
// onClick; a button that becomes unchecked because another one of its group
// was checked runs only onChange, never onClick; setting the state it already
// has does nothing. onChange runs on every change of the check state.
class RadioButton {
public:
    // `none` is the group's hidden extra member that holds the group's state
    // when no visible button is checked (GTK always keeps one member active).
    RadioButton(GtkWidget* button, GtkWidget* none);
    RadioButton(const RadioButton&) = delete;
    RadioButton& operator=(const RadioButton&) = delete;

    bool checked() const { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button_)); }
    void setChecked(bool on);
    GtkWidget* widget() const { return button_; }

    std::function<void()> onClick;
    std::function<void()> onChange;

private:
    GtkWidget* button_;
    GtkWidget* none_;
};

}  // namespace vemra::widgets
