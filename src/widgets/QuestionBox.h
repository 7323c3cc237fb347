// A modal question with the buttons "Да", "Нет" and "Отмена".
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace vemra::widgets {

enum class Answer { Yes, No, Cancel };

// Asks `question` over `owner` and waits for the answer; closing the box or
// Esc count as "Отмена", which is also the default, so a stray Enter drops nothing.
Answer askYesNoCancel(GtkWindow* owner, const std::string& question);

}  // namespace vemra::widgets
