// A check box whose change event runs whenever its state changes, also when the program sets it.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace vemra::widgets {

// Wraps a GtkCheckButton of a layout (the layout owns the widget). Setting
// the state it already has runs nothing; any real change runs onChange.
class CheckBox {
public:
    explicit CheckBox(GtkWidget* button);
    CheckBox(const CheckBox&) = delete;
    CheckBox& operator=(const CheckBox&) = delete;

    bool checked() const { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button_)); }
    void setChecked(bool on) { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button_), on); }
    GtkWidget* widget() const { return button_; }

    std::function<void()> onChange;

private:
    GtkWidget* button_;
};

}  // namespace vemra::widgets
