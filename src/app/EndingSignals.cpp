// Ending signals: GLib's own sources for three of them, a self-pipe for SIGQUIT, one ending for all.
#include "app/EndingSignals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace vemra::app {
namespace {

// The pipe SIGQUIT's handler tells; none while no EndingSignals lives.
std::atomic<const SelfPipe*> quitPipe{nullptr};

void onQuitSignal(int) {
    if (const SelfPipe* pipe = quitPipe.load()) pipe->poke();
}

bool modalWindowOpen() {
    GList* windows = gtk_window_list_toplevels();
    bool open = false;
    for (GList* w = windows; w && !open; w = w->next)
        open = gtk_window_get_modal(GTK_WINDOW(w->data)) && gtk_widget_get_visible(GTK_WIDGET(w->data));
    g_list_free(windows);
    return open;
}

}  // namespace

EndingSignals::EndingSignals(std::function<void()> onEnding) : onEnding_(std::move(onEnding)) {
    int i = 0;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        sources_[i++] = g_unix_signal_add(
            sig,
            [](gpointer self) -> gboolean {
                static_cast<EndingSignals*>(self)->ending();
                return G_SOURCE_CONTINUE;
            },
            this);
    if (quitPipe_.isOpen()) {
        quitPipe.store(&quitPipe_);
        struct sigaction action {};
        action.sa_handler = &onQuitSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGQUIT, &action, nullptr);
        quitWatch_.watchReadable(quitPipe_.readEnd(), [this] {
            quitPipe_.drain();
            ending();
        });
    }
}

EndingSignals::~EndingSignals() {
    for (const unsigned id : sources_)
        if (id) g_source_remove(id);
    if (quitPipe_.isOpen()) {
        ::signal(SIGQUIT, SIG_DFL);
        quitWatch_.stop();
        quitPipe.store(nullptr);
    }
}

void EndingSignals::ending() {
    onEnding_();
    // A modal window (settings, a file chooser, an error box) runs a loop of
    // its own until answered: the copy is safe, and the session waits for no
    // answer.
    if (modalWindowOpen()) ::_exit(0);
    if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace vemra::app
