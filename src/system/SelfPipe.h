// A pipe from a signal handler to the main loop: the handler writes a byte, the loop watches the other end.
#pragma once

#include "system/UniqueFd.h"

namespace vemra {

// Both ends close on exec and never block, so a handler never waits for a
// loop that is slow to read, and no child started later inherits them.
class SelfPipe {
public:
    SelfPipe();
    SelfPipe(const SelfPipe&) = delete;
    SelfPipe& operator=(const SelfPipe&) = delete;

    // False when the system gave no pipe; then nothing is ever told.
    bool isOpen() const noexcept { return static_cast<bool>(read_); }
    // The end the main loop watches for reading.
    int readEnd() const noexcept { return read_.get(); }
    // Tells the loop: one byte written, errno left as it was. Async-signal-safe.
    void poke() const noexcept;
    // Reads every byte waiting, so the watch fires again only for a new poke.
    void drain() const noexcept;

private:
    UniqueFd read_;
    UniqueFd write_;
};

}  // namespace vemra
