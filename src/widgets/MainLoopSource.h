// One timer, idle call or descriptor watch of the main loop, removed when its owner goes.
#pragma once

#include <glib.h>

#include <chrono>
#include <functional>

namespace vemra::widgets {

// Holds at most one GLib source at a time; starting another removes the one
// it held. The callable runs on the main loop, an exception from it goes to
// the error report. A timer or idle call is over once it has run (active()
// is false while it runs, so it may start itself again); a watch lasts until
// stop(). Identity: the source holds a pointer to this object.
class MainLoopSource {
public:
    MainLoopSource() = default;
    ~MainLoopSource() { stop(); }
    MainLoopSource(const MainLoopSource&) = delete;
    MainLoopSource& operator=(const MainLoopSource&) = delete;
    MainLoopSource(MainLoopSource&&) = delete;
    MainLoopSource& operator=(MainLoopSource&&) = delete;

    // Runs `f` once after `delay`.
    void startTimer(std::chrono::milliseconds delay, std::function<void()> f);
    // Runs `f` once, the next time the loop is idle at `priority`.
    void startIdle(int priority, std::function<void()> f);
    // Runs `f` whenever `fd` is readable.
    void watchReadable(int fd, std::function<void()> f);
    void stop();
    bool active() const { return id_ != 0; }

private:
    struct Call {
        MainLoopSource* owner;
        std::function<void()> f;
        bool once;
    };
    static gboolean dispatch(gpointer data);
    static void release(gpointer data);

    guint id_ = 0;
};

}  // namespace vemra::widgets
