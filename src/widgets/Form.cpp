// Windows built from layouts.
#include "widgets/Form.h"

#include <gdk/gdkkeysyms.h>

#include <memory>

#include "widgets/Signal.h"

namespace vemra::widgets {

// layout_ is declared before window_, so it is already filled when the window is looked up in it.
Form::Form(Layout layout, const std::string& windowId)
    : layout_(std::move(layout)), window_(GObjectRef<GtkWindow>::adopt(GTK_WINDOW(g_object_ref_sink(layout_.object(windowId))))) {
    Layout::scale(GTK_WIDGET(window()), Layout::screenFactor());
    connectSignal<void(GObject*, GParamSpec*)>(window(), "notify::is-active", [this](GObject*, GParamSpec*) {
        // The property also notifies when the window stops being active, which must not run
        // onActivate.
        if (gtk_window_is_active(window()) && onActivate) onActivate();
    });
}

Form::~Form() {
    if (modalLoop_) g_main_loop_quit(modalLoop_);
    // A top-level window is held by GTK's own list until destroyed; our
    // reference then frees it.
    gtk_widget_destroy(GTK_WIDGET(window()));
}

void Form::hideOnClose() {
    connectSignal<gboolean(GtkWidget*, GdkEvent*)>(window(), "delete-event", [this](GtkWidget*, GdkEvent*) {
        close();
        // TRUE stops GTK's default handler, which would destroy the window.
        return TRUE;
    });
}

void Form::onEscape(std::function<void()> action) {
    connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(
        window(), "key-press-event", [action = std::move(action)](GtkWidget*, GdkEventKey* e) -> gboolean {
            // The mask leaves out Caps Lock and Num Lock, so Esc still works with them on, while
            // Shift+Esc passes on to the focused widget.
            if (e->keyval != GDK_KEY_Escape || (e->state & gtk_accelerator_get_default_mod_mask()) != 0) return FALSE;
            action();
            return TRUE;
        });
}

void Form::showModal(GtkWindow* owner) {
    // A second call while the window is already shown modally returns at once.
    if (modalLoop_) return;
    gtk_window_set_transient_for(window(), owner);
    gtk_window_set_modal(window(), TRUE);
    gtk_widget_show(GTK_WIDGET(window()));
    gtk_window_present(window());
    const std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE), &g_main_loop_unref);
    // Set before the loop runs, so that close(), called from a handler inside it, can find the
    // loop to end.
    modalLoop_ = loop.get();
    g_main_loop_run(modalLoop_);
    // Cleared before `loop` drops the last use of it here, so close() never quits a finished loop.
    modalLoop_ = nullptr;
    gtk_window_set_modal(window(), FALSE);
    if (owner) gtk_window_present(owner);
}

void Form::close() {
    gtk_widget_hide(GTK_WIDGET(window()));
    // Quitting only marks the loop: showModal goes on after the handler that called this has
    // returned.
    if (modalLoop_) g_main_loop_quit(modalLoop_);
}

}  // namespace vemra::widgets
