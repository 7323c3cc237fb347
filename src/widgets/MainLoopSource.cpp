// GLib sources owned by an object: the id is forgotten before a one-shot source runs, and removed on stop.
#include "widgets/MainLoopSource.h"

#include <glib-unix.h>

#include "widgets/ErrorReport.h"

namespace vemra::widgets {

// Each start method drops the current source, then hands GLib a heap-allocated Call with dispatch
// to run it and release to delete it. GLib calls release once the source is gone, whether it ended
// by itself or through stop().
gboolean MainLoopSource::dispatch(gpointer data) {
    auto* call = static_cast<Call*>(data);
    // With the id already 0, a start made inside f finds nothing to stop, and the new id it stores
    // stays.
    if (call->once) call->owner->id_ = 0;
    try {
        call->f();
    } catch (...) {
        // An exception must not unwind through GLib's C frames.
        ErrorReport::reportCurrentException();
    }
    return call->once ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void MainLoopSource::release(gpointer data) { delete static_cast<Call*>(data); }

void MainLoopSource::startTimer(std::chrono::milliseconds delay, std::function<void()> f) {
    stop();
    id_ = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), &dispatch, new Call{this, std::move(f), true},
                             &release);
}

void MainLoopSource::startIdle(int priority, std::function<void()> f) {
    stop();
    id_ = g_idle_add_full(priority, &dispatch, new Call{this, std::move(f), true}, &release);
}

void MainLoopSource::watchReadable(int fd, std::function<void()> f) {
    stop();
    id_ = g_unix_fd_add_full(
        G_PRIORITY_DEFAULT, fd, G_IO_IN, [](gint, GIOCondition, gpointer data) { return dispatch(data); },
        new Call{this, std::move(f), false}, &release);
}

void MainLoopSource::stop() {
    if (id_ == 0) return;
    const guint id = id_;
    // Cleared first, since g_source_remove can run release, and with it the destructors of
    // whatever f captured.
    id_ = 0;
    g_source_remove(id);
}

}  // namespace vemra::widgets
