// The simple message box: a text and an OK button, shown modally.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace vemra::widgets {

// What the box tells: a notice, or a failure (shown with the error icon).
enum class MessageKind { Info, Error };

// `detail`, when given, is shown under the text in a smaller line (which
// file, and the system's reason).
void showMessage(GtkWindow* owner, const std::string& text, MessageKind kind = MessageKind::Info,
                 const std::string& detail = {});

}  // namespace vemra::widgets
