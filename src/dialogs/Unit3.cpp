// TForm3: the empty window, created and never shown, built from its layout and hidden when closed.
#include "dialogs/Unit3.h"

namespace vemra::dialogs {

TForm3::TForm3(Session&) : Form(widgets::Layout("unit3"), "Form3") { hideOnClose(); }

}  // namespace vemra::dialogs
