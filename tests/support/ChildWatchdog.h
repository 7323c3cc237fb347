// Ends the test's child processes when a test overruns, so a terminal that never closes fails the test, not hangs it.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace vemra::test {

// The editor waits for its terminals on the GUI thread with no time limit,
// as the pupil's editor should. A terminal that stays open (mate-terminal
// keeps its window, showing an error, when it cannot start the command)
// would block a test for good. After `budget` this object kills, by process
// id, every process whose parent is this test process: the terminals it
// started. The waits then return and the test fails on what is missing;
// fired() tells the fixture to say why. Children started by GLib's sync
// spawn (xdotool, readelf) are short-lived and harmless to end too.
//
// Identity: not copyable or movable; the thread ends with the object.
class ChildWatchdog {
public:
    explicit ChildWatchdog(std::chrono::seconds budget) : thread_([this, budget] { watch(budget); }) {}
    ~ChildWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    ChildWatchdog(const ChildWatchdog&) = delete;
    ChildWatchdog& operator=(const ChildWatchdog&) = delete;
    ChildWatchdog(ChildWatchdog&&) = delete;
    ChildWatchdog& operator=(ChildWatchdog&&) = delete;

    bool fired() const { return fired_; }

private:
    void watch(std::chrono::seconds budget) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (changed_.wait_for(lock, budget, [this] { return stop_; })) return;
        fired_ = true;
        endChildren();
    }

    // Every process listed in /proc whose parent is this process.
    static void endChildren() {
        const pid_t self = ::getpid();
        DIR* proc = ::opendir("/proc");
        if (!proc) return;
        while (const dirent* e = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(e->d_name, &end, 10);
            if (pid <= 0 || *end != '\0') continue;
            if (parentOf(static_cast<pid_t>(pid)) == self) ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
        ::closedir(proc);
    }

    // The parent's id from /proc/<pid>/stat: the field after the state,
    // which follows the command name in parentheses (which may hold blanks).
    static pid_t parentOf(pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat;
        std::getline(in, stat);
        const auto close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2) return 0;
        return parent;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace vemra::test
