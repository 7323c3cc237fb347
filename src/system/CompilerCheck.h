// Checking the editor's text with the real fpc in the background, one check at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "system/CompilerMessages.h"
#include "system/FpcInstallation.h"
#include "system/ScratchFolder.h"
#include "system/ScratchSource.h"
#include "system/TextPieces.h"
#include "system/UniqueFd.h"

namespace vemra {

// What to check: the text as the editor holds it, and where it belongs.
struct CheckRequest {
    TextPieces text;             // the editor's bytes, saved or not; read within start() only
    std::string file;            // the pupil's file (FULLFILENAME); may be empty for a new text
    std::string folder;          // the pupil's folder, searched for units and include files; may be empty
    std::string compilerFolder;  // FPC_PATH: the folder of fpc; empty means along PATH
};

enum class CheckStatus {
    Done,            // fpc read the text; `messages` holds what it found (none: the text is clean)
    NoCompiler,      // no fpc there: nothing to say
    NotProgram,      // empty, binary or not Pascal: not worth a compiler run
    CompilerFailed,  // fpc crashed, or ended in failure without a single message about a place
    TimedOut,        // fpc ran past the time limit and was killed
    Failed,          // the system refused (no scratch folder, no process)
};

struct CheckResult {
    std::uint64_t id = 0;  // the number start() returned for this check
    CheckStatus status = CheckStatus::Failed;
    std::vector<CompilerMessage> messages;  // only for Done; errors and warnings in fpc's order
    bool russian = false;                   // fpc was given its Russian message file
};

// The check engine. It never touches a toolkit and never blocks its caller
// for the length of a compile, so the window can drive it from its main loop:
//
//   id = check.start(request);            // on a pause in typing, after a save
//   watch check.readyFd() for reading;    // e.g. a GIOChannel watch
//   when readable: if (auto r = check.take(); r && r->id == id) show(*r);
//
// or, without a descriptor watch, poll finished() from a timer and take().
//
// What one check does. On the caller's thread, within start(), while the
// text is the caller's (so that no copy of a text of megabytes is made for
// the worker):
//  1. a text that is empty, holds a NUL byte, or does not start (after
//     blanks and comments) with a word a Pascal program, unit or library can
//     start with ends as NotProgram, before any compiler runs;
//  2. makes a private scratch folder (mode 0700) holding the text as
//     "src/<the pupil's file name>" (or "src/program.pas" when that name is
//     not a plain Pascal file name, so a unit still meets its own name while
//     an odd name never reaches fpc's option parser), "out/" for everything
//     fpc writes (-FE, -FU: units, assembler, link script) and "pupil", a
//     link to the pupil's folder, given to fpc as unit and include path
//     (-Fu, -Fi) so `uses` of the pupil's own units works while fpc sees
//     only names of this engine's making.
// Then on a worker thread of its own:
//  3. finds fpc and, once per fpc, the compiler binary it starts and its
//     Russian message file (inspectCompiler);
//  4. runs that compiler with an argument vector, never a shell, in "out/",
//     with -s (no assembler, no linker), only errors and warnings in the
//     stable "-vrq" form with full paths (-v0ewrqb), and -Fr<Russian file>
//     when there is one;
//  5. reads the messages (parseCompilerOutput, with the lines a message
//     needs read back from the copy) and leads them back to the pupil's file
//     and folder;
//  6. removes the scratch folder, then publishes the result.
// Nothing is ever written into the pupil's folder.
//
// One check at a time: start() and cancel() tell a running check to stop and
// drop its result (also one finished but not yet taken) without waiting for
// it: the stopped check kills its process group, reaps its process and
// removes its scratch folder on its own thread, so the caller's main loop
// never waits for a compiler to go. The destructor waits for every stopped check. A check that runs past the time limit ends as TimedOut with no
// messages. No exception leaves start(), the worker or the destructor: a
// failure is a status.
//
// Identity: not copyable or movable. Call it from one thread.
class CompilerCheck {
public:
    explicit CompilerCheck(std::chrono::milliseconds timeLimit = std::chrono::seconds(5));
    ~CompilerCheck();
    CompilerCheck(const CompilerCheck&) = delete;
    CompilerCheck& operator=(const CompilerCheck&) = delete;
    CompilerCheck(CompilerCheck&&) = delete;
    CompilerCheck& operator=(CompilerCheck&&) = delete;

    // How long one check may take, finding the compiler's files included.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Where scratch folders are made; ScratchFolder::defaultRoot() unless set.
    void setScratchRoot(std::string root) { scratchRoot_ = std::move(root); }

    // Stops any running check and starts one for `request`; returns its id
    // (counting up from 1). PATH is read here, on the caller's thread.
    std::uint64_t start(CheckRequest request);
    // Stops any running check and drops its result.
    void cancel();
    // The same, and returns only when every stopped check has killed and
    // reaped its compiler and removed its scratch folder: for a program
    // about to end without running destructors.
    void stopAndWait();
    // Readable from the moment a result waits until take() takes it.
    int readyFd() const { return ready_.get(); }
    // True while a result waits to be taken.
    bool finished() const;
    // The waiting result, once; nullopt when there is none.
    std::optional<CheckResult> take();

    // Removes the scratch folders of this user's checks whose editor no
    // longer runs (one killed in mid-check), once per run: the first call,
    // or the first check when it comes before any call, does it.
    void removeAbandonedScratch();

    // True when the text can be a Pascal program, unit or library at all.
    static bool looksLikePascal(TextPieces text);

private:
    // The scratch folder with the text laid out in it for fpc.
    struct Prepared {
        Prepared(const std::string& root, const CheckRequest& request);
        ScratchFolder folder;
        ScratchSource source;
    };
    struct Job {
        std::uint64_t id;
        CheckRequest request;  // its text already read: empty
        std::unique_ptr<Prepared> prepared;
        std::string pathList;
        std::string scratchRoot;
        std::chrono::steady_clock::time_point deadline;
        int cancelFd;
    };
    // A stopped check still winding down, and what it needs until it is done.
    struct Retired {
        std::thread thread;
        UniqueFd cancel;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void run(Job& job);
    // Joins the stopped checks that have finished winding down.
    void reapRetired();
    CheckResult check(const Job& job, bool& cancelled);
    // Publishes `result` for the current check at once, from the caller's thread.
    void publishNow(CheckResult result);
    static void sweepOnce(const std::string& root);
    FpcInstallation installationOf(const std::string& fpc, const std::string& workDir, const Job& job);
    void drainReady();

    std::chrono::milliseconds timeLimit_;
    std::string scratchRoot_;
    std::uint64_t lastId_ = 0;
    UniqueFd ready_;   // eventfd: non-zero while a result waits
    UniqueFd cancel_;  // eventfd of the running check: written to stop it
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> workerDone_;
    std::vector<Retired> retired_;

    mutable std::mutex mutex_;   // guards the three members below
    std::uint64_t current_ = 0;  // the check whose result may be published; 0: none
    std::optional<CheckResult> result_;
    std::map<std::string, FpcInstallation> installations_;  // what each fpc program stands for
};

}  // namespace vemra
