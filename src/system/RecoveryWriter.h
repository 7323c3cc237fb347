// Writing a document's running recovery copy on a thread of its own, so typing never waits for the disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vemra {

// One job: the document's text as it was at a pause in typing, the file it
// belongs to, and the copy that stands for the document in the recovery
// folder. The writer compares the text with the file on disk (differsFromFile)
// and either puts it at `copyName` in one step (replaceRecoveryCopy, in the
// recovery folder or, when that takes nothing, the fallback folder) or, when
// the file holds it already, removes that copy.
struct RecoverySnapshot {
    std::string fileName;                     // FULLFILENAME; empty for a text without a name
    std::shared_ptr<const std::string> text;  // every line followed by LF
    std::string copyName;                     // the copy's name inside the folder
    std::uint64_t version = 0;                // the document's version the text is
};

// Only the newest job waits: a job not yet begun is replaced by the next one,
// since only the latest text is worth writing. Identity: owns a thread.
class RecoveryWriter {
public:
    RecoveryWriter();
    // Finishes the job at hand and the one waiting, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    void submit(RecoverySnapshot job);
    // Removes the copy `copyName` (from both folders); a job for it that has
    // not begun is dropped. Removals are never dropped, and run before the
    // waiting job.
    void remove(std::string copyName);
    // Returns when no job waits or runs.
    void waitIdle();

    // The newest version found equal to the file on disk (0: none yet).
    std::uint64_t cleanVersion() const;
    // How many copies were written, and the reason the latest failed ("" when it did not).
    std::uint64_t copiesWritten() const;
    std::string lastError() const;

private:
    void run();
    void work(const RecoverySnapshot& job);
    static void removeCopy(const std::string& copyName);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<RecoverySnapshot> waiting_;
    std::vector<std::string> removals_;
    bool busy_ = false;
    bool ending_ = false;
    std::uint64_t cleanVersion_ = 0;
    std::uint64_t written_ = 0;
    std::string lastError_;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace vemra
