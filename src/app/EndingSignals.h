// The signals that end a session or a terminal's program (SIGTERM, SIGHUP, SIGINT, SIGQUIT), turned into main-loop events.
#pragma once

#include <functional>

#include "system/SelfPipe.h"
#include "widgets/MainLoopSource.h"

namespace vemra::app {

// A logout (SIGTERM, SIGHUP), Ctrl+C or Ctrl+\ in the terminal the program was
// started from (SIGINT, SIGQUIT) all end the program as closing it would:
// the signal becomes an event of the main loop, so `onEnding` (which writes
// the copy of the pupil's text) runs there and not inside a signal handler.
// Then the program ends: the ordinary way from the main loop, or at once when
// a modal window's loop is running, since a session that is ending does not
// wait for a dialog to be answered.
// Identity: the handlers reach the one instance; make one per process.
class EndingSignals {
public:
    explicit EndingSignals(std::function<void()> onEnding);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    void ending();

    std::function<void()> onEnding_;
    SelfPipe quitPipe_;  // SIGQUIT's way to the main loop (GLib has none for it)
    widgets::MainLoopSource quitWatch_;
    unsigned sources_[3] = {0, 0, 0};
};

}  // namespace vemra::app
