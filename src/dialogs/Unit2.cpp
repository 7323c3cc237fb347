// TForm2: the settings dialog, built from its layout and hidden when closed.
#include "dialogs/Unit2.h"

namespace vemra::dialogs {

TForm2::TForm2(Session& session) : Form(widgets::Layout("unit2"), "Form2"), S(session) {
    hideOnClose();
}

}  // namespace vemra::dialogs
