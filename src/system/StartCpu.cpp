// Holding the start-up to one CPU, and giving the CPUs back to every thread it made.
#include "system/StartCpu.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace vemra {
namespace {

// The hold in place, for the child starts to end.
std::atomic<StartCpu*> active{nullptr};

// The calling thread's allowed CPUs, when `cpu` names a CPU at all.
bool allowedCpus(int cpu, cpu_set_t& allowed) {
    return cpu >= 0 && cpu < CPU_SETSIZE && ::sched_getaffinity(0, sizeof allowed, &allowed) == 0;
}

}  // namespace

StartCpu::StartCpu(int cpu) noexcept {
    if (!allowedCpus(cpu, allowed_)) return;
    if (CPU_COUNT(&allowed_) < 2 || !CPU_ISSET(cpu, &allowed_)) return;
    CPU_ZERO(&held_);
    CPU_SET(cpu, &held_);
    holder_ = ::gettid();
    if (::sched_setaffinity(0, sizeof held_, &held_) != 0) return;
    state_.store(kHeld);
    active.store(this);
}

StartCpu::~StartCpu() { release(); }

void StartCpu::release() noexcept {
    int seen = kHeld;
    if (!state_.compare_exchange_strong(seen, kReleasing)) {
        // Another thread is releasing: wait, so that a child about to be
        // made does not start before every thread is free.
        while (seen == kReleasing) {
            state_.wait(kReleasing);
            seen = state_.load();
        }
        return;
    }
    freeThreads();
    StartCpu* self = this;
    active.compare_exchange_strong(self, nullptr);
    state_.store(kFree);
    state_.notify_all();
}

void StartCpu::freeThreads() noexcept {
    // The holder first: a thread it makes from now on starts free.
    ::sched_setaffinity(holder_, sizeof allowed_, &allowed_);
    // Then each thread still held. One that has ended since the listing is
    // simply not found; without /proc the threads made meanwhile stay held,
    // which costs them only the freedom to move.
    std::unique_ptr<DIR, int (*)(DIR*)> tasks(::opendir("/proc/self/task"), &::closedir);
    if (!tasks) return;
    while (const dirent* e = ::readdir(tasks.get())) {
        char* end = nullptr;
        const long tid = std::strtol(e->d_name, &end, 10);
        if (tid <= 0 || *end != '\0' || tid == holder_) continue;
        cpu_set_t now;
        if (::sched_getaffinity(static_cast<pid_t>(tid), sizeof now, &now) == 0 && CPU_EQUAL(&now, &held_))
            ::sched_setaffinity(static_cast<pid_t>(tid), sizeof allowed_, &allowed_);
    }
}

void endStartCpuHold() noexcept {
    if (StartCpu* hold = active.load()) hold->release();
}

void keepOffCpu(int cpu) noexcept {
    cpu_set_t allowed;
    if (!allowedCpus(cpu, allowed)) return;
    CPU_CLR(cpu, &allowed);
    if (CPU_COUNT(&allowed) > 0) ::sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace vemra
