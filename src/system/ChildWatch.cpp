// Watcher threads that reap the editor's children.
#include "system/ChildWatch.h"

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

namespace vemra {

std::shared_ptr<ChildWatch> ChildWatch::prepare() {
    std::shared_ptr<ChildWatch> watch(new ChildWatch);
    // The thread keeps its own reference, so the watch outlives every owner
    // for as long as the child may still need reaping. It starts with every
    // signal blocked, so signals meant for the program are taken by the
    // program's own threads, never by a waiter.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        std::thread([watch] { watch->watch(); }).detach();
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return watch;
}

void ChildWatch::adopt(pid_t pid) {
    {
        std::lock_guard lock(mutex_);
        pid_ = pid;
    }
    changed_.notify_all();
}

void ChildWatch::abandon() {
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        ended_ = true;
    }
    changed_.notify_all();
}

pid_t ChildWatch::pid() const {
    std::lock_guard lock(mutex_);
    return pid_;
}

bool ChildWatch::ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

int ChildWatch::waitStatus() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ended_; });
    return status_;
}

void ChildWatch::watch() {
    pid_t pid = 0;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pid_ != 0 || abandoned_; });
        if (abandoned_) return;
        pid = pid_;
    }
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    {
        std::lock_guard lock(mutex_);
        status_ = got == pid ? status : -1;
        ended_ = true;
    }
    changed_.notify_all();
}

}  // namespace vemra
