// TForm4: the keyword list dialog, built from its layout and hidden when closed.
#include "dialogs/Unit4.h"

namespace vemra::dialogs {

TForm4::TForm4(Session& session) : Form(widgets::Layout("unit4"), "Form4"), S(session) {
    hideOnClose();
}

}  // namespace vemra::dialogs
