// TForm6: the Author window, built from its layout and hidden when closed.
#include "dialogs/Unit6.h"

namespace vemra::dialogs {

TForm6::TForm6(Session& session) : Form(widgets::Layout("unit6"), "Form6"), S(session) {
    hideOnClose();
}

}  // namespace vemra::dialogs
