// TForm5: the About window; its texts are in its layout, the version line comes from the session.
#include "dialogs/Unit5.h"

#include "widgets/Resources.h"

namespace vemra::dialogs {

TForm5::TForm5(Session& session)
    : Form(widgets::Layout("unit5"), "Form5"),
      PageControl1(widget("PageControl1")),
      Memo1(widget("Memo1")),
      Memo2(widget("Memo2")),
      Memo3(widget("Memo3")),
      S(session) {
    hideOnClose();
    gtk_window_set_icon(window(), widgets::Resources::picture("/vemra/icons/vemra.png").get());
    // The project page comes first; later the page the user chose last stays,
    // since the window is only hidden between showings.
    PageControl1.setPageIndex(1);
    onActivate = [this] { FormActivate(); };
    onEscape([this] { close(); });
}

void TForm5::FormActivate() {
    Memo1.clear();
    Memo1.add(S.VERS);
}

}  // namespace vemra::dialogs
