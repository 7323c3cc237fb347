// A modal question with answers of its own and Cancel.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace vemra::widgets {

// Shows `text` with one button per answer, then "Отмена", and waits. Returns
// the index of the answer chosen, or -1 for Cancel, Escape or closing the box.
int askQuestion(GtkWindow* owner, const std::string& text, const std::vector<std::string>& answers);

inline constexpr const char* kCancelLabel = "Отмена";

}  // namespace vemra::widgets
