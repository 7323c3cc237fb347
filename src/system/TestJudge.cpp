// The test check's worker: one build, then each test confined in a fresh scratch folder, verdicts published as they come.
#include "system/TestJudge.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "system/ConfinedRun.h"
#include "system/Error.h"
#include "system/OutputCompare.h"
#include "system/ScratchFolder.h"
#include "system/TextFile.h"

namespace vemra {

namespace {

// fpc's run-time error for a failed memory request ("heap overflow").
constexpr int kHeapOverflow = 203;
// The limit for the whole build, fpc's own checks included.
constexpr std::chrono::seconds kBuildLimit{120};

// Uses lstat, so a symbolic link under that name is not followed and counts as no file. `size` is
// written only on success; callers set it to 0 beforehand and rely on that.
bool isRegularFile(const std::string& path, off_t& size) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = st.st_size;
    return true;
}

}  // namespace

std::string verdictText(const TestOutcome& outcome) {
    switch (outcome.verdict) {
    case Verdict::Ok: return "OK";
    case Verdict::WrongAnswer: return "Неверный ответ";
    case Verdict::TimeLimit: return "Превышено время";
    case Verdict::RuntimeError:
        return "Ошибка выполнения (" + std::string(outcome.bySignal ? "сигнал " : "код ") + std::to_string(outcome.code) + ")";
    case Verdict::MemoryLimit: return "Превышен лимит памяти";
    case Verdict::OutputLimit: return "превышен размер вывода";
    case Verdict::BadTest: return "Ошибка теста";
    }
    return {};
}

// The outcome starts as BadTest, so each early return only needs to fill in `reason`. Failures
// other than unreadable test files leave as exceptions and end the whole check in run().
TestOutcome TestJudge::runTest(const std::string& program, const TestCase& test, const TestLimits& limits,
                               const std::string& scratchRoot, int cancelFd, bool& cancelled) {
    TestOutcome out;
    out.name = test.name;
    std::string input, expected;
    try {
        // Both files are read before any folder is made. The expected answer stays in memory and
        // is not put in the scratch folder.
        input = readFileBytes(test.input);
        expected = readFileBytes(test.answer);
    } catch (const FileReadError& e) {
        out.reason = std::string("Файл теста не читается: ") + e.what();
        return out;
    }
    ScratchFolder scratch(scratchRoot, "vemra-test-");
    // The program works one level below the scratch folder, so the captured standard output, which
    // lies beside "work", cannot collide with a file it creates in its own directory.
    const std::string work = scratch.path() + "/work";
    if (::mkdir(work.c_str(), 0700) != 0) throw InOutError(withReason(work, errno));
    writeFileBytes(work + "/input.txt", input);
    input.clear();

    ConfinedRequest request;
    request.program = program;
    request.workDir = work;
    request.stdinFile = work + "/input.txt";
    request.stdoutFile = scratch.path() + "/stdout";
    request.timeLimit = limits.time;
    request.memoryBytes = limits.memoryBytes;
    request.fileBytes = TestLimits::kOutputBytes;
    request.cancelFd = cancelFd;
    const ConfinedResult run = runConfined(request);
    // Cancellation is flagged apart from the verdict; otherwise run() would publish the default
    // BadTest for a test that was merely stopped.
    if (run.end == ConfinedEnd::Cancelled) {
        cancelled = true;
        return out;
    }
    if (run.end == ConfinedEnd::NotStarted) {
        out.reason = "Программа не запустилась: " + run.reason;
        return out;
    }
    // Adding half a millisecond before the cut rounds to the nearest: 1600 µs becomes 2100 and
    // gives 2 ms, 1400 becomes 1900 and gives 1 ms.
    out.time = std::chrono::duration_cast<std::chrono::milliseconds>(run.time + std::chrono::microseconds(500));

    off_t stdoutSize = 0, fileSize = 0;
    // An output.txt that exists wins even when it is empty; standard output is judged only when
    // there is no such regular file.
    const bool wroteFile = isRegularFile(work + "/output.txt", fileSize);
    isRegularFile(request.stdoutFile, stdoutSize);
    const std::string outputFile = wroteFile ? work + "/output.txt" : request.stdoutFile;
    const auto limit = static_cast<off_t>(TestLimits::kOutputBytes);
    std::string output;
    try {
        output = readFileBytes(outputFile);
    } catch (const FileReadError&) {
        // none written, or unreadable: an empty output
    }
    // Only the shown part is cut, by bytes, so a multi-byte character may be split at its end. The
    // comparison below uses the whole output.
    out.got = output.substr(0, TestOutcome::kShownBytes);

    // The order of these cases decides the verdict: a program that filled its output and then ran
    // out of time gets TimeLimit, and SIGXFSZ must be caught before the general signal case. The
    // sizes are checked as well because a program may ignore that signal and end normally with its
    // file stopped at the limit.
    if (run.end == ConfinedEnd::TimedOut) {
        out.verdict = Verdict::TimeLimit;
    } else if (stdoutSize >= limit || fileSize >= limit || (run.end == ConfinedEnd::Signalled && run.signal == SIGXFSZ)) {
        out.verdict = Verdict::OutputLimit;
    } else if (run.end == ConfinedEnd::Signalled) {
        out.verdict = Verdict::RuntimeError;
        out.bySignal = true;
        out.code = run.signal;
    } else if (run.exitCode == kHeapOverflow) {
        out.verdict = Verdict::MemoryLimit;
    } else if (run.exitCode != 0) {
        out.verdict = Verdict::RuntimeError;
        out.code = run.exitCode;
    } else {
        // No differing line means the answer is right, so the optional itself decides between Ok
        // and WrongAnswer.
        out.firstDifference = firstDifferentLine(expected, output);
        out.verdict = out.firstDifference ? Verdict::WrongAnswer : Verdict::Ok;
    }
    return out;
}

// This descriptor lasts as long as the object, so a caller can keep watching it across checks. A
// failed eventfd does not throw here; start() notices it and ends the check as Failed.
TestJudge::TestJudge() : scratchRoot_(ScratchFolder::defaultRoot()), ready_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

// Destroying a std::thread that is still joinable ends the process, and the worker uses this
// object's members, so it is joined first.
TestJudge::~TestJudge() { cancel(); }

// Clearing `current_` first makes publish() drop whatever the worker still reports, since real ids
// begin at 1. The lock is released before the join because the worker may be waiting for it in
// publish(); holding it would deadlock.
void TestJudge::cancel() {
    {
        std::lock_guard lock(mutex_);
        current_ = 0;
        update_.reset();
        running_ = false;
        // Draining the counter keeps readyFd() from staying readable for an update that was just
        // dropped.
        eventfd_t count = 0;
        ::eventfd_read(ready_.get(), &count);
    }
    if (worker_.joinable()) {
        // The run in progress sees the descriptor at once; killing its
        // processes and removing its folder takes milliseconds.
        ::eventfd_write(cancel_.get(), 1);
        worker_.join();
    }
    // Closed only after the join: the worker holds the bare descriptor number, which the system
    // could otherwise give to another file while it is in use.
    cancel_.reset();
}

bool TestJudge::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::uint64_t TestJudge::start(JudgeRequest request) {
    // Also joins a worker that finished by itself; it stays joinable until then, and assigning a
    // new thread over it would end the process.
    cancel();
    const std::uint64_t id = ++lastId_;
    // Each check gets a fresh descriptor, so the write that cancelled an earlier one cannot stop
    // this one.
    cancel_ = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    {
        // Set before the thread exists, or the worker's first publish() would not match `current_`
        // and would be lost.
        std::lock_guard lock(mutex_);
        current_ = id;
        running_ = true;
    }
    if (!cancel_ || !ready_) {
        publish(id, JudgeStage::Failed, std::nullopt);
        return id;
    }
    // The worker takes no signal meant for the program's own threads.
    sigset_t all, previous;
    // A new thread inherits its creator's mask, so signals are blocked around the construction and
    // restored afterwards, also when it fails.
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        worker_ = std::thread(
            [this, id, request = std::move(request), fd = cancel_.get()]() mutable { run(id, std::move(request), fd); });
    } catch (const std::system_error&) {
        publish(id, JudgeStage::Failed, std::nullopt);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return id;
}

std::optional<JudgeUpdate> TestJudge::take() {
    std::lock_guard lock(mutex_);
    auto update = std::move(update_);
    // A moved-from optional still holds a value, so without the reset the next take() would return
    // an emptied update.
    update_.reset();
    eventfd_t count = 0;
    ::eventfd_read(ready_.get(), &count);
    return update;
}

// Merges into the update not yet taken: if three tests finish between two calls of take(), the
// caller gets one update with three results and the latest stage. The id check and the store share
// one lock, so cancel() cannot come between them.
void TestJudge::publish(std::uint64_t id, JudgeStage stage, std::optional<TestOutcome> outcome, BuildOutcome* build) {
    std::lock_guard lock(mutex_);
    if (id != current_) return;
    if (!update_) update_ = JudgeUpdate{};
    update_->id = id;
    update_->stage = stage;
    update_->total = total_;
    if (outcome) update_->results.push_back(std::move(*outcome));
    if (build) update_->build = std::move(*build);
    if (stage != JudgeStage::Building && stage != JudgeStage::Testing) running_ = false;
    ::eventfd_write(ready_.get(), 1);
}

void TestJudge::run(std::uint64_t id, JudgeRequest request, int cancelFd) {
    try {
        {
            // Set before the first publish(), which copies it into the update.
            std::lock_guard lock(mutex_);
            total_ = request.tests.tests.size();
        }
        publish(id, JudgeStage::Building, std::nullopt);
        // The last word is published only once the scratch folder has gone,
        // so a finished check has left nothing behind.
        std::optional<TestOutcome> last;
        BuildOutcome build;
        {
            ScratchFolder scratch(scratchRoot_, "vemra-judge-");
            build = buildProgram(request.build, scratch.path(), std::chrono::steady_clock::now() + kBuildLimit, cancelFd);
            if (build.status == BuildStatus::Cancelled) return;
            if (build.status == BuildStatus::Built) {
                publish(id, JudgeStage::Testing, std::nullopt);
                const auto& tests = request.tests.tests;
                for (std::size_t i = 0; i < tests.size(); ++i) {
                    bool cancelled = false;
                    TestOutcome outcome =
                        runTest(build.program, tests[i], request.tests.limits, scratchRoot_, cancelFd, cancelled);
                    if (cancelled) return;
                    outcome.index = i;
                    // The last verdict is held back to go out with Done: of three tests, 0 and 1
                    // are published as Testing and 2 with the final stage. An empty set reaches
                    // Done with no results.
                    if (i + 1 == tests.size()) last = std::move(outcome);
                    else publish(id, JudgeStage::Testing, std::move(outcome));
                }
            }
        }
        if (build.status != BuildStatus::Built) publish(id, JudgeStage::BuildFailed, std::nullopt, &build);
        else publish(id, JudgeStage::Done, std::move(last));
    } catch (const std::exception&) {
        // An exception leaving a thread's function would end the process. Verdicts published
        // before the failure stay in the update.
        publish(id, JudgeStage::Failed, std::nullopt);
    }
}

}  // namespace vemra
