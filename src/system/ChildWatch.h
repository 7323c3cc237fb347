// Waiting for the end of one started child process, so that no child is ever left a zombie.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace vemra {

// Reaping design. Every child the editor starts gets a watcher thread of its
// own, made *before* the child exists, that blocks in waitpid() on exactly
// that child's pid and records its wait status the moment it ends. So:
//  - a child is reaped as soon as it ends, whether anyone waits for it or not,
//    and nothing is required of the GUI (no timer, no signal handler);
//  - the GUI thread never blocks unless it asks to (WaitOnExit);
//  - only our own pids are waited for, never waitpid(-1), so children started
//    by GLib or anyone else are left to their owners;
//  - since the thread exists before the fork, a child can never be created
//    without someone to reap it (no thread -> no fork).
// The thread holds a shared reference to the watch and ends with the child;
// owners may drop their reference at any time (several children may run at
// once, each with its own watch). A child that is still running when the
// editor exits keeps running; its terminal window is not the editor's business.
//
// Identity: not copyable or movable; shared through std::shared_ptr.
class ChildWatch {
public:
    // Starts the watcher thread, which sleeps until adopt() or abandon().
    // Throws std::system_error when no thread can be created.
    static std::shared_ptr<ChildWatch> prepare();

    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;
    ChildWatch(ChildWatch&&) = delete;
    ChildWatch& operator=(ChildWatch&&) = delete;
    ~ChildWatch() = default;

    // Hands over the child just created; call exactly once, or abandon().
    void adopt(pid_t pid);
    // No child came into being: the thread ends without waiting.
    void abandon();

    pid_t pid() const;
    bool ended() const;
    // Blocks until the child has ended and returns its raw wait status, or -1
    // when the status could not be collected (someone else reaped the child,
    // or SIGCHLD is ignored so the system reaped it).
    int waitStatus() const;

private:
    ChildWatch() = default;
    void watch();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    pid_t pid_ = 0;
    bool abandoned_ = false;
    bool ended_ = false;
    int status_ = -1;
};

}  // namespace vemra
