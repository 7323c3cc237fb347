// The status bar's one text replaces itself; GTK's message stack is kept at one entry.
#include "widgets/StatusBar.h"

#include "system/ValidUtf8.h"

namespace vemra::widgets {

StatusBar::StatusBar(GtkWidget* statusbar)
    : bar_(GTK_STATUSBAR(statusbar)), context_(gtk_statusbar_get_context_id(bar_, "simple")) {}

void StatusBar::setSimpleText(const std::string& text) {
    text_ = text;
    gtk_statusbar_pop(bar_, context_);
    gtk_statusbar_push(bar_, context_, validUtf8(text_).c_str());
}

}  // namespace vemra::widgets
