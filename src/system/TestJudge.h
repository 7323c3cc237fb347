// Checking a program against its tests in the background: build once, run each test, judge each output.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "system/ProgramBuild.h"
#include "system/TestSet.h"
#include "system/UniqueFd.h"

namespace vemra {

enum class Verdict {
    Ok,
    WrongAnswer,
    TimeLimit,
    RuntimeError,  // ended with a code other than 0, or by a signal
    MemoryLimit,   // fpc's "heap overflow" (run-time error 203) under the address-space limit
    OutputLimit,   // wrote more than TestLimits::kOutputBytes
    BadTest,       // the test's own files could not be read
};

struct TestOutcome {
    std::size_t index = 0;  // place in the test set, from 0
    std::string name;
    Verdict verdict = Verdict::BadTest;
    int code = 0;  // RuntimeError: the exit code, or the signal when `bySignal`
    bool bySignal = false;
    std::chrono::milliseconds time{0};
    // The first compared line (from 0) where the output differs from the
    // answer, for WrongAnswer.
    std::optional<std::size_t> firstDifference;
    // The beginning of what the program wrote (at most kShownBytes).
    std::string got;
    std::string reason;  // BadTest: which file and why
    static constexpr std::size_t kShownBytes = 64 * 1024;
};

// The verdict as the result window shows it: "OK", "Неверный ответ",
// "Превышено время", "Ошибка выполнения (код N)" (or "(сигнал N)"),
// "Превышен лимит памяти", "превышен размер вывода", "Ошибка теста".
std::string verdictText(const TestOutcome& outcome);

struct JudgeRequest {
    BuildRequest build;
    TestSet tests;
};

enum class JudgeStage {
    Building,     // fpc is at work
    Testing,      // the tests run one after another
    Done,         // every test has its verdict
    BuildFailed,  // `build` says why; no test ran
    Failed,       // no scratch folder, no thread
};

// What happened since the last take().
struct JudgeUpdate {
    std::uint64_t id = 0;
    JudgeStage stage = JudgeStage::Building;
    std::size_t total = 0;             // tests in the set
    std::vector<TestOutcome> results;  // verdicts reached since the last take, in test order
    BuildOutcome build;                // for BuildFailed
};

// The engine behind "Проверить на тестах". Like the background compiler
// check it never touches a toolkit and never keeps its caller waiting for a
// program: watch readyFd() and take() what is new. One check at a time,
// on a thread of its own:
//  1. a private scratch folder; the text is compiled there (buildProgram);
//  2. each test, in order, in a fresh scratch folder of its own holding
//     "input.txt", a copy of the test's input, which is also the standard
//     input; the program runs confined (runConfined) under the set's limits;
//     its output is "output.txt" when it wrote one, else its standard output;
//  3. the verdict, the time and the beginning of the output are published
//     at once, so the window can show progress.
// cancel() (and start(), and the destructor) stop the running check: the
// program and everything it started are killed, the scratch folders go, and
// nothing more is published. Nothing is written outside the scratch folders.
//
// Identity: not copyable or movable. Call it from one thread.
class TestJudge {
public:
    TestJudge();
    ~TestJudge();
    TestJudge(const TestJudge&) = delete;
    TestJudge& operator=(const TestJudge&) = delete;
    TestJudge(TestJudge&&) = delete;
    TestJudge& operator=(TestJudge&&) = delete;

    // Where scratch folders are made; ScratchFolder::defaultRoot() unless set.
    void setScratchRoot(std::string root) { scratchRoot_ = std::move(root); }

    // Stops a running check and starts one; returns its id (from 1).
    std::uint64_t start(JudgeRequest request);
    // Stops the running check; what it had not published is dropped.
    void cancel();
    bool running() const;
    // Readable while an update waits.
    int readyFd() const { return ready_.get(); }
    // What is new, once; nullopt when nothing is.
    std::optional<JudgeUpdate> take();

    // One test of `program` under `limits`, inside `scratchRoot`; the piece
    // the worker repeats, open for tests and benchmarks.
    static TestOutcome runTest(const std::string& program, const TestCase& test, const TestLimits& limits,
                               const std::string& scratchRoot, int cancelFd, bool& cancelled);

private:
    void run(std::uint64_t id, JudgeRequest request, int cancelFd);
    void publish(std::uint64_t id, JudgeStage stage, std::optional<TestOutcome> outcome, BuildOutcome* build = nullptr);

    std::string scratchRoot_;
    std::uint64_t lastId_ = 0;
    UniqueFd ready_;
    UniqueFd cancel_;
    std::thread worker_;

    mutable std::mutex mutex_;  // guards the members below
    std::uint64_t current_ = 0;
    std::size_t total_ = 0;
    std::optional<JudgeUpdate> update_;
    bool running_ = false;
};

}  // namespace vemra
