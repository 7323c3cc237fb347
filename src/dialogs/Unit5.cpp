// TForm5: the About window, built from its layout and hidden when closed.
#include "dialogs/Unit5.h"

namespace vemra::dialogs {

TForm5::TForm5(Session& session) : Form(widgets::Layout("unit5"), "Form5"), S(session) {
    hideOnClose();
}

}  // namespace vemra::dialogs
