// Where the start-up's threads run: the window's thread held to one CPU until the first screen is up, the font thread kept off it.
#pragma once

#include <sched.h>

#include <atomic>

namespace vemra {

// At start-up Pango hands each new font to two short-lived threads of its
// own and waits for the first of them; GTK waits on the X server's replies.
// Each hand-off to a thread on another, idle CPU costs a wake-up there and a
// cold cache: where this was measured (15 CPUs of a shared host), holding
// the start to one CPU took 2 to 3 ms off its CPU time and mapped the window
// up to 2.6 ms sooner; with every CPU busy it came 16 ms sooner.
// The font set-up thread keeps off the CPU held, so it still runs beside
// the window's thread.
//
// While held, the calling thread cannot move away from a CPU another program
// takes, so the hold ends with the start: threads made meanwhile (Pango's,
// the recovery writer, GLib's own) inherit the one CPU, and release() gives
// each thread still held the set the caller had before. A child would
// inherit it too, and no timing keeps a check from starting before the first
// paint (a window started on another desktop is never drawn): every child
// start ends the hold first (endStartCpuHold). A process allowed a single
// CPU holds nothing.
//
// Identity: not copyable or movable; one hold at a time per process. It must
// outlive every thread that may start a child.
class StartCpu {
public:
    // Holds the calling thread to `cpu`, when that is one of several CPUs it
    // is allowed; otherwise holds nothing.
    explicit StartCpu(int cpu) noexcept;
    // Releases, if release() has not.
    ~StartCpu();
    StartCpu(const StartCpu&) = delete;
    StartCpu& operator=(const StartCpu&) = delete;
    StartCpu(StartCpu&&) = delete;
    StartCpu& operator=(StartCpu&&) = delete;

    // Gives the CPUs back to the thread that made the hold and to every
    // thread of the process still held to the one CPU; a thread that chose
    // its CPUs itself meanwhile keeps its choice. Later calls do nothing;
    // one made while another thread releases returns once that is done.
    void release() noexcept;

    bool holding() const noexcept { return state_.load() == kHeld; }

private:
    enum State { kFree, kHeld, kReleasing };
    // Gives the CPUs back to the holder and to every thread still held.
    void freeThreads() noexcept;
    cpu_set_t allowed_{};
    cpu_set_t held_{};
    pid_t holder_ = 0;
    std::atomic<int> state_{kFree};
};

// Ends the hold in place, if any, from any thread: called before each child
// is made, so that no check, terminal or pupil's program starts on one CPU.
void endStartCpuHold() noexcept;

// Moves the calling thread off `cpu`, when another CPU is allowed to it: the
// font set-up thread, so that it runs beside the held one instead of taking
// turns with it. Where this was measured (15 CPUs of a shared host), the
// scheduler left a new thread on its maker's CPU, and each of the X server's
// replies to GTK's start then waited there for the font thread's turn: GTK
// started 1.5 to 3 ms later and the window was mapped 1 to 2 ms later. A
// thread allowed one CPU, or a CPU unknown (-1), leaves it where it is.
void keepOffCpu(int cpu) noexcept;

}  // namespace vemra
