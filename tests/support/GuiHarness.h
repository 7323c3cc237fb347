// Drives real GTK 2 windows in tests as a user would: keys, menus, clicks, dialogs, screenshots.
#pragma once

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "system/UniqueFd.h"

namespace vemra::test {

// Runs the main loop until nothing is pending (and at least for `ms`, letting
// timers and X round trips land).
void pump(int ms = 0);

// Runs the main loop until cond() holds or timeoutMs passes; returns cond().
bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 5000);

// Shows a window and waits until it is mapped and has the focus, as after a user's click on it.
void showAndWait(GtkWidget* window);

// The user goes to another window and comes back to this one, which takes the
// focus as a click on it would: the window is inactive, then active again.
void focusAwayAndBack(GtkWidget* window);

// Puts a key press and release for keyval with the given modifiers into GDK's
// queue for the window holding `target`, then lets GTK dispatch them (window
// accelerators, mnemonics, then the focus widget, as for a real key).
void sendKey(GtkWidget* target, guint keyval, GdkModifierType mods = GdkModifierType(0));

// Types UTF-8 text one character at a time ("\n" as Return), Cyrillic included.
void typeText(GtkWidget* target, const std::string& utf8);

// A click at (x, y) of the widget's own coordinates, with the left button unless told.
void clickAt(GtkWidget* widget, int x, int y, int count = 1, GdkModifierType mods = GdkModifierType(0), guint button = 1);

// Clicks a button as a user does; fails the test when it cannot be seen or used.
void clickButton(GtkWidget* button);

// Finds the entry reached by following menu labels (mnemonic underscores
// ignored) from a menu bar or menu; nullptr when a label is missing.
GtkWidget* findMenuItem(GtkWidget* menuShell, std::initializer_list<std::string> path);
// Activates that entry; fails the test when it is missing, hidden or insensitive.
void activateMenu(GtkWidget* menuShell, std::initializer_list<std::string> path);

// The descendant (or the widget itself) whose name is `name`; nullptr when none.
GtkWidget* findByName(GtkWidget* root, const std::string& name);
// The first button inside `root` whose label is `label`.
GtkWidget* findButtonByLabel(GtkWidget* root, const std::string& label);
// Every label text inside `root`, in widget order.
std::vector<std::string> labelTexts(GtkWidget* root);

// Arranges for `answer` to be called with the next modal window that appears
// (an error report, a file chooser). Call before the action that opens it: the
// dialog's own loop is running when the answer comes. The first file chooser
// of a process can take seconds to come up on a loaded machine.
void answerNextDialog(std::function<void(GtkWindow*)> answer, int timeoutMs = 20000);
// True when an answer was arranged and its dialog never came.
bool dialogAnswerPending();

// Saves the whole screen as PNG; returns false when that failed.
bool saveScreenshot(const std::string& path);

// The widget as it draws itself now, rendered off screen: windows of other
// test programs may lie on top of it on the shared display. The caller unrefs it.
GdkPixbuf* widgetSnapshot(GtkWidget* widget);
// How many pixels of the rectangle (clipped to the picture) satisfy
// `matches(red, green, blue)`.
template <class Matches>
int countPixels(GdkPixbuf* pix, int x, int y, int w, int h, Matches matches) {
    const int stride = gdk_pixbuf_get_rowstride(pix), n = gdk_pixbuf_get_n_channels(pix);
    const guchar* px = gdk_pixbuf_get_pixels(pix);
    int found = 0;
    for (int yy = std::max(0, y); yy < std::min(y + h, gdk_pixbuf_get_height(pix)); ++yy)
        for (int xx = std::max(0, x); xx < std::min(x + w, gdk_pixbuf_get_width(pix)); ++xx) {
            const guchar* p = px + yy * stride + xx * n;
            if (matches(p[0], p[1], p[2])) ++found;
        }
    return found;
}
// Where failure screenshots and other test artifacts go.
std::string artifactDir();

// The README's pictures: with VEMRA_DOC_SHOTS set to a folder, the tests that
// show something worth a picture save it there as <name>.png. True when
// pictures are wanted in this run.
bool docShotsWanted();
// Saves `widget` (a window, or a control drawn off screen) as the picture
// `name`, when pictures are wanted; a failed save fails the test.
void docShot(GtkWidget* widget, const std::string& name);
// The same for a rectangle of the screen, for pictures that show more than
// one window (a pop-up over the editor); the test must have the display alone.
void screenShot(int x, int y, int width, int height, const std::string& name);

// The clipboard is one for the whole display, so a test that copies and reads
// back what it copied takes its turn with it: tests running beside it on the
// same display wait while it holds one of these (a lock on a file named after
// the display).
class ClipboardTurn {
public:
    ClipboardTurn();

private:
    UniqueFd lock_;  // the turn lasts while the lock file is open
};

}  // namespace vemra::test
