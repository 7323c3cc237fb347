// Menu entry labels that name keypad shortcuts the way the keyboard prints them ("Ctrl+Num +").
#pragma once

#include <gtk/gtk.h>

namespace vemra::widgets {

// Gives `menuItem` a shortcut label that writes its key as a keypad key:
// GTK shows Ctrl with the keypad's plus as "Ctrl++", which reads like the main
// keyboard's plus, a key that does nothing here. Call once the entry's
// shortcut is added; the caption stays as it was.
void showKeypadShortcut(GtkWidget* menuItem);

}  // namespace vemra::widgets
