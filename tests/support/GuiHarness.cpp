// The GUI test harness: synthesised input goes through GDK's queue, so GTK sees it as real.
#include "support/GuiHarness.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace vemra::test {
namespace {

using Clock = std::chrono::steady_clock;

// Sensitivity takes the parents into account, and drawable means visible and mapped, so a button
// in a disabled box or in a window not yet shown does not pass.
bool usable(GtkWidget* w) { return gtk_widget_get_visible(w) && gtk_widget_is_sensitive(w) && gtk_widget_is_drawable(w); }

// Takes the first key that the current keymap lists for the keyval. When the layout has no such
// key, for example a Cyrillic letter on a Latin-only layout, the code is 0 and the event is
// recognised by its keyval alone.
guint16 hardwareCode(guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    guint16 code = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &n) && n > 0)
        code = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    return code;
}

// gdk_event_put queues a copy, so the event built here is freed at once. Nothing is dispatched
// until the main loop runs.
void putKeyEvent(GdkWindow* window, GdkEventType type, guint keyval, GdkModifierType mods) {
    GdkEvent* ev = gdk_event_new(type);
    // Freeing an event also drops a reference to its window, so each event has to bring its own.
    ev->key.window = GDK_WINDOW(g_object_ref(window));
    ev->key.send_event = FALSE;
    ev->key.time = GDK_CURRENT_TIME;
    ev->key.state = mods;
    ev->key.keyval = keyval;
    ev->key.hardware_keycode = hardwareCode(keyval);
    ev->key.length = 0;
    // gdk_event_free releases this string too, so it must be on the heap and not a literal.
    ev->key.string = g_strdup("");
    gdk_event_put(ev);
    gdk_event_free(ev);
}

// Single underscores mark the mnemonic and are dropped, doubled ones stand for a real underscore:
// "_Save__as" becomes "Save_as". A null text gives an empty string.
std::string stripMnemonic(const char* text) {
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        if (*p == '_' && p[1] == '_') {
            out += '_';
            ++p;
        } else if (*p != '_') out += *p;
    }
    return out;
}

// What a button shows: its label, or for a stock button the stock item's label.
std::string buttonText(GtkButton* b) {
    const char* label = gtk_button_get_label(b);
    GtkStockItem item;
    if (gtk_button_get_use_stock(b) && gtk_stock_lookup(label, &item)) return stripMnemonic(item.label);
    return stripMnemonic(label);
}

// An item without a child, such as a plain separator, gives an empty string.
std::string menuItemLabel(GtkWidget* item) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    if (child && GTK_IS_LABEL(child)) return gtk_label_get_text(GTK_LABEL(child));
    if (GTK_IS_IMAGE_MENU_ITEM(item) || GTK_IS_MENU_ITEM(item)) {
        if (child && GTK_IS_ACCEL_LABEL(child)) return gtk_label_get_text(GTK_LABEL(child));
    }
    return {};
}

// Visits a widget before its children. Returning false from `visit` skips only that widget's
// children, while its siblings are still visited; a search that wants to stop must therefore keep
// returning false once it has its result. The list is freed here, the widgets in it are borrowed.
void collect(GtkWidget* w, const std::function<bool(GtkWidget*)>& visit) {
    if (!visit(w)) return;
    if (GTK_IS_CONTAINER(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k; k = k->next) collect(GTK_WIDGET(k->data), visit);
        g_list_free(kids);
    }
}

// Moves through three states: `active` while a dialog is awaited, `closeLate` after a time-out,
// and neither once it is settled, at which point the poll timer removes itself.
struct PendingAnswer {
    std::function<void(GtkWindow*)> answer;
    std::set<GtkWindow*> before;
    Clock::time_point deadline;
    bool active = false;
    // After a time-out, a dialog that still comes is closed unanswered, so
    // the test fails on its own assertions instead of waiting in it forever.
    bool closeLate = false;
};
// One request for the whole process: arranging a new answer replaces an earlier one that is still
// waiting.
PendingAnswer& pending() {
    static PendingAnswer p;
    return p;
}

// Timer callback, where TRUE keeps the timer and FALSE removes it. A modal dialog runs a main loop
// of its own, which also serves this timer, so the answer can be given while the call that opened
// the dialog is still blocked.
gboolean pollForDialog(gpointer) {
    auto& p = pending();
    if (!p.active && !p.closeLate) return FALSE;
    GList* tops = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* t = tops; t; t = t->next) {
        auto* win = GTK_WINDOW(t->data);
        // Skips windows that were on screen when the answer was arranged, and those created but
        // not shown yet, which a later tick will look at again.
        if (p.before.count(win) || !gtk_widget_get_mapped(GTK_WIDGET(win))) continue;
        if (gtk_window_get_modal(win) || GTK_IS_DIALOG(win)) {
            found = win;
            break;
        }
    }
    g_list_free(tops);
    // Nobody's answer fits a dialog this late, so it gets the response of a closed window, and its
    // loop can return.
    if (found && p.closeLate) {
        p.closeLate = false;
        if (GTK_IS_DIALOG(found)) gtk_dialog_response(GTK_DIALOG(found), GTK_RESPONSE_DELETE_EVENT);
        else gtk_widget_hide(GTK_WIDGET(found));
        return FALSE;
    }
    if (found) {
        // The request is cleared and the function moved out before the call, so the answer may
        // itself arrange the next dialog: that overwrites the shared state without destroying the
        // function now running, and it starts its own timer.
        p.active = false;
        auto answer = std::move(p.answer);
        answer(found);
        return FALSE;
    }
    if (p.closeLate) return Clock::now() < p.deadline;
    // The failure is recorded once. The same timer then goes on for two more minutes in the
    // late-closing state, so that a dialog arriving in that time cannot block the test.
    if (Clock::now() > p.deadline) {
        ADD_FAILURE() << "no modal dialog appeared to answer";
        p.active = false;
        p.answer = nullptr;
        p.closeLate = true;
        p.deadline = Clock::now() + std::chrono::minutes(2);
        return TRUE;
    }
    return TRUE;
}

}  // namespace

// The loop body runs at least once, so even 0 ms drains the queue.
void pump(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    do {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        if (ms > 0) g_usleep(1000);
    } while (Clock::now() < until);
    // Waits until the X server has handled all requests sent so far; the events these caused are
    // then dispatched by the last drain.
    gdk_flush();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The condition is tested before anything is dispatched, so one that already holds returns at
// once, and it is tested again after each drain.
bool pumpUntil(const std::function<bool()>& cond, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (Clock::now() > until) return false;
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        g_usleep(1000);
    }
    return true;
}

void showAndWait(GtkWidget* window) {
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    pumpUntil([&] { return gtk_widget_get_mapped(window) != 0; });
    // No window manager runs under Xvfb, so focus is given the way a click on
    // the window would give it.
    GdkWindow* gdkWin = gtk_widget_get_window(window);
    // Asks the X server for the focus; the event built below tells GTK directly, without going
    // through the queue, so the window becomes active even if the server sends nothing.
    gdk_window_focus(gdkWin, GDK_CURRENT_TIME);
    GdkEvent* ev = gdk_event_new(GDK_FOCUS_CHANGE);
    ev->focus_change.window = GDK_WINDOW(g_object_ref(gdkWin));
    ev->focus_change.send_event = TRUE;
    ev->focus_change.in = TRUE;
    gtk_widget_send_focus_change(window, ev);
    gdk_event_free(ev);
    pump();
}

// Only the loss of focus is made here; showAndWait then gives the focus back with the matching
// event.
void focusAwayAndBack(GtkWidget* window) {
    GdkEvent* away = gdk_event_new(GDK_FOCUS_CHANGE);
    away->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    away->focus_change.send_event = TRUE;
    away->focus_change.in = FALSE;
    gtk_widget_send_focus_change(window, away);
    gdk_event_free(away);
    showAndWait(window);
}

// The event names the top-level window, and GTK passes it on to whichever widget has the focus
// there. `target` only selects the window, so it must already hold the focus to receive the key
// itself.
void sendKey(GtkWidget* target, guint keyval, GdkModifierType mods) {
    GtkWidget* top = gtk_widget_get_toplevel(target);
    ASSERT_TRUE(gtk_widget_get_realized(top)) << "the window must be shown before keys reach it";
    GdkWindow* win = gtk_widget_get_window(top);
    putKeyEvent(win, GDK_KEY_PRESS, keyval, mods);
    putKeyEvent(win, GDK_KEY_RELEASE, keyval, mods);
    pump();
}

// Expects valid UTF-8, since the stepping relies on the lead bytes. Each character is dispatched
// before the next is sent. Capitals go without Shift in the modifiers: the keyval alone carries
// the case.
void typeText(GtkWidget* target, const std::string& utf8) {
    for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char(p);
        const guint keyval = ch == '\n' ? GDK_KEY_Return : gdk_unicode_to_keyval(ch);
        sendKey(target, keyval);
    }
}

// The widget must be realized, or there is no window to click in. The pointer itself does not
// move; only events are queued.
void clickAt(GtkWidget* widget, int x, int y, int count, GdkModifierType mods, guint button) {
    GdkWindow* win = gtk_widget_get_window(widget);
    ASSERT_NE(win, nullptr);
    int wx = x, wy = y;
    if (!gtk_widget_get_has_window(widget)) {
        // Controls without a window of their own (buttons, check boxes) take
        // clicks through an input window placed over them; GTK routes an event
        // by the window it names, so the click must name that one.
        GdkWindow* input = nullptr;
        // GTK stores the owning widget as a GDK window's user data, which is how the input window
        // is told from those of neighbouring controls.
        for (GList* c = gdk_window_peek_children(win); c && !input; c = c->next) {
            gpointer owner = nullptr;
            gdk_window_get_user_data(GDK_WINDOW(c->data), &owner);
            if (owner == widget) input = GDK_WINDOW(c->data);
        }
        if (input) {
            win = input;
        } else {
            // The event now names the parent's window, so the point is shifted by the widget's
            // place in it: a click at (3, 4) on a widget allocated at (10, 20) is sent as (13,
            // 24). With an input window the coordinates stay as they are.
            GtkAllocation a;
            gtk_widget_get_allocation(widget, &a);
            wx += a.x;
            wy += a.y;
        }
    }
    auto put = [&](GdkEventType type) {
        GdkEvent* ev = gdk_event_new(type);
        ev->button.window = GDK_WINDOW(g_object_ref(win));
        ev->button.time = GDK_CURRENT_TIME;
        ev->button.x = wx;
        ev->button.y = wy;
        ev->button.state = mods;
        ev->button.button = button;
        ev->button.device = gdk_device_get_core_pointer();
        gdk_event_put(ev);
        gdk_event_free(ev);
    };
    // A real pointer enters before it presses; buttons only click when it did.
    GdkEvent* enter = gdk_event_new(GDK_ENTER_NOTIFY);
    enter->crossing.window = GDK_WINDOW(g_object_ref(win));
    enter->crossing.time = GDK_CURRENT_TIME;
    enter->crossing.x = wx;
    enter->crossing.y = wy;
    enter->crossing.mode = GDK_CROSSING_NORMAL;
    enter->crossing.detail = GDK_NOTIFY_NONLINEAR;
    gdk_event_put(enter);
    gdk_event_free(enter);
    // Follows GDK's own order for repeated clicks. With a count of 2 this is press, release,
    // press, double press, release; a third click adds press, triple press, release.
    for (int i = 0; i < count; ++i) {
        put(GDK_BUTTON_PRESS);
        if (i == 1) put(GDK_2BUTTON_PRESS);
        if (i == 2) put(GDK_3BUTTON_PRESS);
        put(GDK_BUTTON_RELEASE);
    }
    pump();
}

// Emits the button's signal directly instead of sending pointer events. The signal would reach its
// handlers even on a hidden or disabled button, so that has to be checked first.
void clickButton(GtkWidget* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(usable(button)) << "button " << gtk_widget_get_name(button) << " is hidden or disabled";
    gtk_button_clicked(GTK_BUTTON(button));
    pump();
}

// Goes down one submenu per label and takes the first match at each level. An entry without a
// submenu is fine as the last step, but gives nullptr when more labels follow; so does an empty
// path.
GtkWidget* findMenuItem(GtkWidget* menuShell, std::initializer_list<std::string> path) {
    GtkWidget* shell = menuShell;
    GtkWidget* item = nullptr;
    for (const auto& label : path) {
        if (!shell) return nullptr;
        item = nullptr;
        GList* kids = gtk_container_get_children(GTK_CONTAINER(shell));
        for (GList* k = kids; k; k = k->next) {
            auto* w = GTK_WIDGET(k->data);
            if (GTK_IS_MENU_ITEM(w) && stripMnemonic(menuItemLabel(w).c_str()) == label) {
                item = w;
                break;
            }
        }
        g_list_free(kids);
        if (!item) return nullptr;
        shell = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
    }
    return item;
}

void activateMenu(GtkWidget* menuShell, std::initializer_list<std::string> path) {
    GtkWidget* item = findMenuItem(menuShell, path);
    ASSERT_NE(item, nullptr) << "no such menu entry";
    // Tests visibility and not whether the entry is drawable: the menu is never opened here, so
    // its entries are normally unmapped.
    ASSERT_TRUE(gtk_widget_get_visible(item) && gtk_widget_is_sensitive(item)) << "menu entry hidden or disabled";
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
    pump();
}

// The first match, parents before children. A widget that was given no name answers with its type
// name, such as "GtkButton".
GtkWidget* findByName(GtkWidget* root, const std::string& name) {
    GtkWidget* found = nullptr;
    collect(root, [&](GtkWidget* w) {
        if (found) return false;
        if (name == gtk_widget_get_name(w)) {
            found = w;
            return false;
        }
        return true;
    });
    return found;
}

GtkWidget* findButtonByLabel(GtkWidget* root, const std::string& label) {
    GtkWidget* found = nullptr;
    collect(root, [&](GtkWidget* w) {
        if (found) return false;
        // A button built around another child has no label and is passed over before buttonText is
        // called. Mnemonics are removed from the button's side only, so "_OK" is found as "OK".
        if (GTK_IS_BUTTON(w) && gtk_button_get_label(GTK_BUTTON(w)) && buttonText(GTK_BUTTON(w)) == label) {
            found = w;
            return false;
        }
        return true;
    });
    return found;
}

// Hidden labels are included, and so are the labels inside buttons.
std::vector<std::string> labelTexts(GtkWidget* root) {
    std::vector<std::string> out;
    collect(root, [&](GtkWidget* w) {
        if (GTK_IS_LABEL(w)) out.emplace_back(gtk_label_get_text(GTK_LABEL(w)));
        return true;
    });
    return out;
}

void answerNextDialog(std::function<void(GtkWindow*)> answer, int timeoutMs) {
    auto& p = pending();
    p.answer = std::move(answer);
    // Remembers only windows that are mapped now, so a dialog that was built earlier and is still
    // hidden counts as new once it is shown.
    p.before.clear();
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next) {
        if (gtk_widget_get_mapped(GTK_WIDGET(t->data))) p.before.insert(GTK_WINDOW(t->data));
    }
    g_list_free(tops);
    p.deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    p.active = true;
    p.closeLate = false;
    g_timeout_add(10, pollForDialog, nullptr);
}

// Turns false just before the answer is called, and also when the time-out has been reported as a
// failure.
bool dialogAnswerPending() { return pending().active; }

bool saveScreenshot(const std::string& path) {
    GdkWindow* root = gdk_get_default_root_window();
    gint w = 0, h = 0;
    gdk_drawable_get_size(GDK_DRAWABLE(root), &w, &h);
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, GDK_DRAWABLE(root), nullptr, 0, 0, 0, 0, w, h);
    if (!shot) return false;
    const gboolean ok = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
    return ok;
}

// An unset or empty variable falls back to the folder fixed at build time. The folder is made when
// missing, and a failure to make it throws.
std::string artifactDir() {
    const char* env = std::getenv("VEMRA_ARTIFACTS");
    std::string dir = env && *env ? env : VEMRA_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

// The pixbuf is a copy of the pixmap's pixels, so the pixmap can be released at once; -1 for width
// and height means its full size.
GdkPixbuf* widgetSnapshot(GtkWidget* widget) {
    GdkPixmap* pixmap = gtk_widget_get_snapshot(widget, nullptr);
    if (!pixmap) return nullptr;
    GdkPixbuf* pix = gdk_pixbuf_get_from_drawable(nullptr, pixmap, nullptr, 0, 0, 0, 0, -1, -1);
    g_object_unref(pixmap);
    return pix;
}

bool docShotsWanted() {
    const char* dir = std::getenv("VEMRA_DOC_SHOTS");
    return dir && *dir;
}

namespace {

// Takes over the caller's reference to `shot`. Call it only after docShotsWanted() was true,
// because the folder is read here again without a null check.
void saveDocShot(GdkPixbuf* shot, const std::string& name) {
    ASSERT_NE(shot, nullptr) << name;
    const std::string path = std::string(std::getenv("VEMRA_DOC_SHOTS")) + "/" + name + ".png";
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr)) << path;
    g_object_unref(shot);
}

}  // namespace

void docShot(GtkWidget* widget, const std::string& name) {
    if (!docShotsWanted()) return;
    pump(200);
    // A window is taken as it stands on the screen, frame contents and all;
    // a control is drawn off screen, so nothing on top of it matters.
    if (GTK_IS_WINDOW(widget)) {
        GdkWindow* gw = gtk_widget_get_window(widget);
        gint width = 0, height = 0;
        gdk_drawable_get_size(GDK_DRAWABLE(gw), &width, &height);
        return saveDocShot(gdk_pixbuf_get_from_drawable(nullptr, GDK_DRAWABLE(gw), nullptr, 0, 0, 0, 0, width, height), name);
    }
    saveDocShot(widgetSnapshot(widget), name);
}

void screenShot(int x, int y, int width, int height, const std::string& name) {
    if (!docShotsWanted()) return;
    // Gives redraws and late X events time to reach the screen, since the picture is read from the
    // root window as it stands.
    pump(200);
    saveDocShot(
        gdk_pixbuf_get_from_drawable(nullptr, GDK_DRAWABLE(gdk_get_default_root_window()), nullptr, x, y, 0, 0, width, height),
        name);
}

ClipboardTurn::ClipboardTurn() {
    std::string display = gdk_display_get_name(gdk_display_get_default());
    // The display name becomes part of a file name, where a slash would start a folder: ":99.0"
    // gives "/tmp/vemra-test-clipboard_99.0.lock".
    for (char& c : display)
        if (c == '/' || c == ':') c = '_';
    const std::string lock = "/tmp/vemra-test-clipboard" + display + ".lock";
    // The file is shared, so finding it already there is normal. A flock belongs to the open file
    // and would live on in a program that inherited the descriptor; O_CLOEXEC prevents that.
    lock_ = UniqueFd(::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    // Waits without a limit until the present holder closes its descriptor. A failure is recorded,
    // but the test goes on without the lock.
    if (!lock_ || ::flock(lock_.get(), LOCK_EX) != 0) ADD_FAILURE() << "no turn with the clipboard: " << lock;
}

}  // namespace vemra::test
