// The running recovery copy's thread: compare with the disk, replace or remove the copy.
#include "system/RecoveryWriter.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "system/Error.h"
#include "system/RecoveryCopy.h"

namespace vemra {

// Runs one background thread that takes the newest snapshot and the pending removals out of shared
// fields under mutex_, does the disk work unlocked, and publishes the results under the lock
// again. Callers leave work and wake the thread; changed_ also carries the news back to waitIdle()
// when a round is done. On destruction ending_ is set, and the join returns once run() has emptied
// what was left.
RecoveryWriter::RecoveryWriter() {
    // The thread takes no signal meant for the program's own threads.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so all signals are blocked just for the creation
    // and the caller's mask is put back afterwards.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void RecoveryWriter::submit(RecoverySnapshot job) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
    }
    changed_.notify_all();
}

void RecoveryWriter::remove(std::string copyName) {
    {
        std::lock_guard lock(mutex_);
        // Removals run before the waiting job, so a job left here would bring the copy back.
        if (waiting_ && waiting_->copyName == copyName) waiting_.reset();
        removals_.push_back(std::move(copyName));
    }
    changed_.notify_all();
}

void RecoveryWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    // busy_ is needed because run() empties both queues before it does their work.
    changed_.wait(lock, [this] { return !waiting_ && removals_.empty() && !busy_; });
}

std::uint64_t RecoveryWriter::cleanVersion() const {
    std::lock_guard lock(mutex_);
    return cleanVersion_;
}

std::uint64_t RecoveryWriter::copiesWritten() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::string RecoveryWriter::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void RecoveryWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || !removals_.empty() || ending_; });
        if (!waiting_ && removals_.empty()) return;  // ending, and nothing left to do
        const std::vector<std::string> removals = std::move(removals_);
        removals_.clear();
        std::optional<RecoverySnapshot> job = std::move(waiting_);
        // A moved-from optional still counts as holding a value; without the reset the loop would
        // run the job again.
        waiting_.reset();
        busy_ = true;
        // Unlocked during disk work, so that submit() does not wait for it.
        lock.unlock();
        for (const std::string& name : removals) removeCopy(name);
        if (job) work(*job);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void RecoveryWriter::removeCopy(const std::string& copyName) {
    for (const std::string& folder : {recoveryFolder(), fallbackRecoveryFolder()})
        if (!folder.empty()) ::unlink((folder + "/" + copyName).c_str());
}

void RecoveryWriter::work(const RecoverySnapshot& job) {
    // A job without text counts as not differing: its copy is removed, but cleanVersion_ stays as
    // it was.
    const bool differs = job.text && differsFromFile(job.fileName, *job.text);
    std::string error;
    bool wrote = false;
    if (!differs) {
        // The file holds the text (or there is nothing to keep): the copy goes.
        removeCopy(job.copyName);
    } else {
        try {
            inRecoveryFolder([&](const std::string& folder) {
                const std::string path = folder + "/" + job.copyName;
                replaceRecoveryCopy(path, *job.text);
                removeOldCopies(folder, path);
                return path;
            });
            wrote = true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    std::lock_guard lock(mutex_);
    if (!differs && job.text && job.version > cleanVersion_) cleanVersion_ = job.version;
    if (wrote) ++written_;
    // A round without an error clears the earlier one.
    lastError_ = error;
}

}  // namespace vemra
