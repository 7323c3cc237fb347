// Windows built from layouts.
#include "widgets/Form.h"

#include "widgets/Signal.h"

namespace vemra::widgets {

Form::Form(Layout layout, const std::string& windowId)
    : layout_(std::move(layout)), window_(GTK_WINDOW(layout_.object(windowId))) {
    // The builder drops its references when the layout goes; the window is ours until the destructor.
    g_object_ref_sink(window_);
    Layout::scale(GTK_WIDGET(window_), Layout::screenFactor());
    connectSignal<void(GObject*, GParamSpec*)>(window_, "notify::is-active", [this](GObject*, GParamSpec*) {
        if (gtk_window_is_active(window_) && onActivate) onActivate();
    });
}

Form::~Form() {
    if (modalLoop_) g_main_loop_quit(modalLoop_);
    gtk_widget_destroy(GTK_WIDGET(window_));
    g_object_unref(window_);
}

void Form::hideOnClose() {
    connectSignal<gboolean(GtkWidget*, GdkEvent*)>(window_, "delete-event", [this](GtkWidget*, GdkEvent*) {
        close();
        return TRUE;
    });
}

void Form::showModal(GtkWindow* owner) {
    if (modalLoop_) return;
    gtk_window_set_transient_for(window_, owner);
    gtk_window_set_modal(window_, TRUE);
    gtk_widget_show(GTK_WIDGET(window_));
    gtk_window_present(window_);
    modalLoop_ = g_main_loop_new(nullptr, FALSE);
    GDK_THREADS_LEAVE();
    g_main_loop_run(modalLoop_);
    GDK_THREADS_ENTER();
    g_main_loop_unref(modalLoop_);
    modalLoop_ = nullptr;
    gtk_window_set_modal(window_, FALSE);
    if (owner) gtk_window_present(owner);
}

void Form::close() {
    gtk_widget_hide(GTK_WIDGET(window_));
    if (modalLoop_) g_main_loop_quit(modalLoop_);
}

}  // namespace vemra::widgets
