// A modal question with answers of its own and Cancel.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace vemra::widgets {

// Shows `text` with one button per answer, then "Отмена", and waits. Returns
// the index of the answer chosen, or -1 for Cancel, Escape or closing the box.
// Cancel is the default, so a stray Enter drops nothing.
int askQuestion(GtkWindow* owner, const std::string& text, const std::vector<std::string>& answers);

inline constexpr const char* kCancelLabel = "Отмена";

enum class Answer { Yes, No, Cancel };

// The question with "Да", "Нет" and "Отмена".
Answer askYesNoCancel(GtkWindow* owner, const std::string& question);

}  // namespace vemra::widgets
