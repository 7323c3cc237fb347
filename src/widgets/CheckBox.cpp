// Check boxes: GTK's "toggled" is exactly our change event.
#include "widgets/CheckBox.h"

#include "widgets/Signal.h"

namespace vemra::widgets {

CheckBox::CheckBox(GtkWidget* button) : button_(button) {
    connectSignal<void(GtkToggleButton*)>(button_, "toggled", [this](GtkToggleButton*) {
        if (onChange) onChange();
    });
}

}  // namespace vemra::widgets
