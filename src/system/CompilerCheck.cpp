// The background compiler check: scratch folder, fpc run, messages, one check at a time.
#include "system/CompilerCheck.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "system/CapturedRun.h"
#include "system/PascalNames.h"
#include "system/Paths.h"
#include "system/ScratchFolder.h"
#include "system/ScratchSource.h"

namespace vemra {

namespace {

namespace fs = std::filesystem;

// The check's scratch folders: "vemra-check-<pid>-XXXXXX".
constexpr const char* kScratchPrefix = "vemra-check-";

// Warnings don't count: check() asks this to tell a failed run that explains itself from one that
// doesn't.
bool hasError(const std::vector<CompilerMessage>& messages) {
    for (const auto& m : messages)
        if (m.kind == CompilerMessage::Kind::Error) return true;
    return false;
}

}  // namespace

bool CompilerCheck::looksLikePascal(TextPieces text) {
    if (text.contains('\0')) return false;
    // Read across the two pieces by index: the first word may lie after the gap.
    const std::size_t size = text.size();
    // The bounds test lets callers ask at any index, the end of the text included, where a
    // non-empty `s` simply doesn't match.
    const auto at = [&](std::size_t i, std::string_view s) {
        if (i + s.size() > size) return false;
        for (std::size_t k = 0; k < s.size(); ++k)
            if (text[i + k] != s[k]) return false;
        return true;
    };
    // The first index from `from` where `s` begins, or `size` when nowhere.
    const auto find = [&](std::string_view s, std::size_t from) {
        for (std::size_t i = from; i + s.size() <= size; ++i)
            if (at(i, s)) return i;
        return size;
    };
    // A UTF-8 byte order mark takes three bytes and would otherwise stand in front of the first
    // word.
    std::size_t i = at(0, "\xEF\xBB\xBF") ? 3 : 0;
    // Blanks and the three kinds of comment (compiler directives among them).
    for (;;) {
        while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
        std::size_t end = size;
        if (at(i, "{")) {
            end = find("}", i);
            // A comment that never closes swallows the rest of the text, so no opening word can
            // follow.
            if (end == size) return false;
            i = end + 1;
        } else if (at(i, "(*")) {
            // The search starts behind the opening pair, so in "(*)" the one star can't serve both
            // to open and to close.
            end = find("*)", i + 2);
            if (end == size) return false;
            i = end + 2;
        } else if (at(i, "//")) {
            end = find("\n", i);
            if (end == size) return false;
            i = end + 1;
        } else {
            break;
        }
    }
    std::string word;
    // Reading stops at 17 characters, longer than any word in the list ("resourcestring" has 14),
    // so a long identifier is never cut down to a match. Text that ends here leaves `word` empty,
    // which matches nothing.
    for (std::size_t end = i; end < size && isIdentifierChar(text[end], end == i) && word.size() <= 16; ++end) word += text[end];
    word = asciiLowered(word);
    for (const char* start : {"program", "unit", "library", "uses", "label", "const", "type", "var", "threadvar",
                              "resourcestring", "procedure", "function", "begin"})
        if (word == start) return true;
    return false;
}

CompilerCheck::CompilerCheck(std::chrono::milliseconds timeLimit)
    : timeLimit_(timeLimit), scratchRoot_(ScratchFolder::defaultRoot()), ready_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CompilerCheck::~CompilerCheck() { stopAndWait(); }

void CompilerCheck::stopAndWait() {
    // cancel() moves a running worker into retired_, so joining that list covers it as well as the
    // ones stopped earlier.
    cancel();
    for (Retired& r : retired_) r.thread.join();
    retired_.clear();
}

void CompilerCheck::cancel() {
    {
        // From here on the running check publishes nothing.
        std::lock_guard lock(mutex_);
        // Ids start at 1, so 0 matches no check. It changes under the same lock as the result and
        // the descriptor, which keeps the three in step with run().
        current_ = 0;
        result_.reset();
        drainReady();
    }
    // Moving the thread out leaves worker_ without one; start() could not assign a new thread over
    // a joinable one without ending the program.
    if (worker_.joinable()) {
        ::eventfd_write(cancel_.get(), 1);
        // Its descriptor stays open until the thread is joined: the check polls it.
        retired_.push_back({std::move(worker_), std::move(cancel_), std::move(workerDone_)});
    }
    // Also drops the descriptor of a check whose thread could not be started.
    cancel_.reset();
    reapRetired();
}

void CompilerCheck::reapRetired() {
    for (auto r = retired_.begin(); r != retired_.end();) {
        // The flag is set as the worker's last step, so this join waits only for the thread to
        // exit; workers still busy are left for a later call.
        if (r->done->load()) {
            r->thread.join();
            r = retired_.erase(r);
        } else {
            ++r;
        }
    }
}

std::uint64_t CompilerCheck::start(CheckRequest request) {
    cancel();
    const std::uint64_t id = ++lastId_;
    if (!request.folder.empty()) {
        // The compiler runs in another directory, so a relative folder must be fixed now. From
        // /home/a, "units/../lib/" becomes "/home/a/lib"; if the lookup fails, the folder stays as
        // given.
        std::error_code error;
        const auto absolute = fs::absolute(request.folder, error);
        if (!error) request.folder = absolute.lexically_normal().string();
        while (request.folder.size() > 1 && request.folder.back() == '/') request.folder.pop_back();
    }
    {
        // Must be set before the worker exists: run() drops a result whose id is not the current
        // one.
        std::lock_guard lock(mutex_);
        current_ = id;
    }
    if (!looksLikePascal(request.text)) {
        publishNow(CheckResult{id, CheckStatus::NotProgram, {}, false});
        return id;
    }
    std::unique_ptr<Prepared> prepared;
    try {
        prepared = std::make_unique<Prepared>(scratchRoot_, request);
    } catch (...) {
        // Nothing may be thrown out of start(), so a scratch folder that can't be laid out becomes
        // a Failed result, collected through take() like the others.
        publishNow(CheckResult{id, CheckStatus::Failed, {}, false});
        return id;
    }
    request.text = {};  // the caller's, and laid out now
    const char* pathList = std::getenv("PATH");
    // A fresh descriptor for each check, so a stop written for an earlier one can't reach this
    // one.
    cancel_ = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    // The job carries only the descriptor's number; cancel_, and later the Retired entry, owns it.
    // The time limit counts from here, after the text has been laid out.
    Job job{id,
            std::move(request),
            std::move(prepared),
            pathList ? pathList : "",
            scratchRoot_,
            std::chrono::steady_clock::now() + timeLimit_,
            cancel_.get()};
    if (!cancel_ || !ready_) {
        // Out of descriptors: the failure is the result (finished() shows it
        // even when there is no ready descriptor to watch).
        publishNow(CheckResult{id, CheckStatus::Failed, {}, false});
        return id;
    }
    // The worker takes no signal meant for the program's own threads.
    sigset_t all;
    sigset_t previous;
    // A new thread inherits its creator's signal mask, so everything is blocked just while the
    // thread is created.
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        auto done = std::make_shared<std::atomic<bool>>(false);
        // `done` is shared between the worker and this object, and is set only after run() has
        // removed the scratch folder and published or dropped its result.
        worker_ = std::thread([this, job = std::move(job), done]() mutable {
            run(job);
            done->store(true);
        });
        workerDone_ = std::move(done);
    } catch (const std::system_error&) {
        std::lock_guard lock(mutex_);
        result_ = CheckResult{id, CheckStatus::Failed, {}, false};
        ::eventfd_write(ready_.get(), 1);
    }
    // Reached after a caught thread failure too, so the caller gets its own mask back either way.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return id;
}

// Needs no id test: start() calls it after cancel(), when an older worker can no longer publish.
void CompilerCheck::publishNow(CheckResult result) {
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
    if (ready_) ::eventfd_write(ready_.get(), 1);
}

// `source` is built inside `folder`, so `folder` must stay declared first; it is then also
// destroyed last.
CompilerCheck::Prepared::Prepared(const std::string& root, const CheckRequest& request)
    : folder(root, ScratchFolder::ownedPrefix(kScratchPrefix)),
      source(folder.path(), request.text, request.file, request.folder) {}

bool CompilerCheck::finished() const {
    std::lock_guard lock(mutex_);
    return result_.has_value();
}

std::optional<CheckResult> CompilerCheck::take() {
    std::lock_guard lock(mutex_);
    auto result = std::move(result_);
    // Moving from an optional leaves it engaged, so without this reset finished() would stay true.
    result_.reset();
    drainReady();
    return result;
}

// Call with mutex_ held, so that a result published meanwhile keeps its signal. One read sets the
// counter back to zero however many writes it holds.
void CompilerCheck::drainReady() {
    eventfd_t count = 0;
    ::eventfd_read(ready_.get(), &count);  // EAGAIN when nothing was waiting
}

void CompilerCheck::run(Job& job) {
    bool cancelled = false;
    CheckResult result;
    // An exception leaving a thread's function would end the whole program, so it becomes a status
    // here.
    try {
        result = check(job, cancelled);
    } catch (...) {
        result = CheckResult{job.id, CheckStatus::Failed, {}, false};
    }
    // A finished check has left nothing behind before its result is seen.
    job.prepared.reset();
    if (cancelled) return;
    std::lock_guard lock(mutex_);
    // cancel() may come after check() returned: if check 3 finishes once start() has made 4
    // current, 3 is discarded.
    if (job.id != current_) return;  // stopped after it finished: dropped
    result_ = std::move(result);
    ::eventfd_write(ready_.get(), 1);
}

FpcInstallation CompilerCheck::installationOf(const std::string& fpc, const std::string& workDir, const Job& job) {
    {
        std::lock_guard lock(mutex_);
        if (const auto known = installations_.find(fpc); known != installations_.end()) return known->second;
    }
    // Run without the lock, so cancel(), take() and finished() on the caller's thread don't wait
    // for the compiler's answers.
    FpcInstallation found = inspectCompiler(fpc, workDir, job.deadline, job.cancelFd);
    // An answer cut short by the deadline or a cancel is no answer: ask again next time.
    pollfd cancelled{job.cancelFd, POLLIN, 0};
    // A zero timeout only looks, and nothing is read from the descriptor, so the stop is still
    // visible to the compiler run that follows.
    const bool stopped = std::chrono::steady_clock::now() >= job.deadline || ::poll(&cancelled, 1, 0) > 0;
    if (!stopped) {
        std::lock_guard lock(mutex_);
        installations_[fpc] = found;
    }
    return found;
}

void CompilerCheck::sweepOnce(const std::string& root) {
    static std::once_flag swept;
    // The flag is shared by all CompilerCheck objects; a second thread arriving during the sweep
    // waits until it ends.
    std::call_once(swept, [&] { ScratchFolder::removeAbandoned(root, kScratchPrefix); });
}

void CompilerCheck::removeAbandonedScratch() { sweepOnce(scratchRoot_); }

CheckResult CompilerCheck::check(const Job& job, bool& cancelled) {
    CheckResult result{job.id, CheckStatus::Failed, {}, false};
    const CheckRequest& request = job.request;
    // Normally swept at start-up already; a check that comes first does it.
    sweepOnce(job.scratchRoot);
    const std::string fpc = findCompiler(request.compilerFolder, job.pathList);
    if (fpc.empty()) {
        result.status = CheckStatus::NoCompiler;
        return result;
    }

    {
        const ScratchSource& source = job.prepared->source;
        const CompilerFileMap& files = source.files;
        const std::string& output = source.output;

        const FpcInstallation installation = installationOf(fpc, output, job);
        std::vector<std::string> args{installation.compiler, "-s", "-v0ewrqb"};
        if (!installation.russianMessages.empty()) args.push_back("-Fr" + installation.russianMessages);
        for (auto& option : source.folderOptions()) args.push_back(std::move(option));
        args.push_back(files.checkedCopy);

        const RunResult run = runCaptured(installation.compiler, args, output, job.deadline, job.cancelFd);
        result.russian = !installation.russianMessages.empty();
        switch (run.end) {
        // The result is discarded by run(), so its status doesn't matter.
        case RunEnd::Cancelled: cancelled = true; return result;
        case RunEnd::TimedOut: result.status = CheckStatus::TimedOut; break;
        case RunEnd::NotStarted: result.status = CheckStatus::Failed; break;
        case RunEnd::Signalled: result.status = CheckStatus::CompilerFailed; break;
        case RunEnd::Exited: {
            // The copy is read back only when a message needs a line quoted from it.
            auto found = parseCompilerOutput(run.output, files, [&](int line) { return lineOfFile(files.checkedCopy, line); });
            // A failed run that names no mistake has nothing to show the pupil.
            if (run.exitCode != 0 && !hasError(found)) {
                result.status = CheckStatus::CompilerFailed;
            } else {
                // A non-zero exit is normal for a text with mistakes. Exit 1 with one error is
                // Done; exit 1 with warnings alone is CompilerFailed and the warnings are dropped;
                // exit 0 without messages is Done with an empty list.
                result.status = CheckStatus::Done;
                result.messages = std::move(found);
            }
            break;
        }
        }
    }
    return result;
}

}  // namespace vemra
