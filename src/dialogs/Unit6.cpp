// TForm6: the Author window; its one text is the About window's participants page.
#include "dialogs/Unit6.h"

namespace vemra::dialogs {

TForm6::TForm6(Session&, TForm5& about) : Form(widgets::Layout("unit6"), "Form6"), Memo1(widget("Memo1")), Form5(about) {
    hideOnClose();
    onActivate = [this] { FormActivate(); };
    onEscape([this] { close(); });
}

void TForm6::FormActivate() {
    const Lines participants = Form5.Memo3.lines();
    Memo1.clear();
    for (const auto& line : participants) Memo1.add(line);
}

}  // namespace vemra::dialogs
