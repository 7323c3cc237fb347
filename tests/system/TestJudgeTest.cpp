// Running tests: verdicts, input.txt and output.txt, limits, no process left behind, cancel, and the engine with real fpc.
#include "system/TestJudge.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/TempDir.h"
#include "system/UniqueFd.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Calls TestJudge::runTest directly, without the engine. Program, test files and scratch folder
// share one TempDir, with scratch in a folder of its own so that leftovers of a run can be told
// from the test's own files.
class TestRunTest : public testing::Test {
protected:
    TestRunTest() { fs::create_directory(dir.file("scratch")); }

    // A bash script standing for the compiled program.
    std::string program(const std::string& body) {
        // The name is fixed, so each call overwrites the script before it; only one program exists
        // at a time.
        const std::string path = dir.write("prog.sh", "#!/bin/bash\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Also writes to fixed names: a second call replaces the input and answer of the first.
    TestCase test(const std::string& input, const std::string& answer) {
        return TestCase{"1", dir.write("1.in", input), dir.write("1.out", answer)};
    }
    // Passes -1 where the cancel test passes an eventfd, so nothing can cancel the run and the
    // flag has to stay false.
    TestOutcome run(const std::string& body, const std::string& input = "", const std::string& answer = "",
                    TestLimits limits = {}) {
        bool cancelled = false;
        auto out = TestJudge::runTest(program(body), test(input, answer), limits, dir.file("scratch"), -1, cancelled);
        EXPECT_FALSE(cancelled);
        return out;
    }
    // True once no process has the pid written into `pidFile`.
    bool gone(const std::string& pidFile) {
        std::ifstream in(pidFile);
        pid_t pid = 0;
        // An absent or still empty pid file counts as a failure, so a helper that never started
        // cannot pass for one that was killed.
        if (!(in >> pid) || pid <= 0) return false;
        // Signal 0 delivers nothing and only asks whether the pid exists. ESRCH is the one
        // accepted answer: EPERM would mean a live process, and a zombie still makes kill succeed,
        // so the process must have been reaped as well.
        return ::kill(pid, 0) != 0 && errno == ESRCH;
    }
    bool scratchEmpty() { return fs::is_empty(dir.file("scratch")); }

    test::TempDir dir;
};

TEST_F(TestRunTest, VerdictsFollowTheEndAndTheOutput) {
    // `code` is the exit status or the signal number of a runtime error, and 0 for the other
    // verdicts, even for exit 203.
    struct Case {
        const char* body;
        Verdict verdict;
        int code;
        const char* text;
    };
    // With input "2 3" and answer "5" the first program prints 5 and the second 6. The third
    // prints the right answer but exits with 201, so the way a program ends outweighs its output.
    // In the last row the "noise" on standard output is ignored because output.txt exists.
    const Case cases[] = {
        {"read a b; echo $((a + b))", Verdict::Ok, 0, "OK"},
        {"read a b; echo $((a * b))", Verdict::WrongAnswer, 0, "Неверный ответ"},
        {"echo 5; exit 201", Verdict::RuntimeError, 201, "Ошибка выполнения (код 201)"},
        {"kill -SEGV $$", Verdict::RuntimeError, SIGSEGV, "Ошибка выполнения (сигнал 11)"},
        {"exit 203", Verdict::MemoryLimit, 0, "Превышен лимит памяти"},
        // Both forms of school input and output: input.txt is there, output.txt wins.
        {"read a b < input.txt; echo $((a + b)) > output.txt; echo noise", Verdict::Ok, 0, "OK"},
    };
    for (const auto& c : cases) {
        const TestOutcome out = run(c.body, "2 3\n", "5\n");
        EXPECT_EQ(out.verdict, c.verdict) << c.body;
        EXPECT_EQ(out.code, c.code) << c.body;
        EXPECT_EQ(verdictText(out), c.text) << c.body;
    }
    const TestOutcome wrong = run("echo 5; echo 7", "", "5\n6\n");
    EXPECT_EQ(wrong.firstDifference, std::optional<std::size_t>(1));
    EXPECT_EQ(wrong.got, "5\n7\n");
    EXPECT_TRUE(scratchEmpty());
}

TEST_F(TestRunTest, ALoopIsStoppedAtTheTimeLimitWithItsHelpersThatLeftItsGroup) {
    TestLimits limits;
    limits.time = 300ms;
    const std::string pidFile = dir.file("grandchild.pid");
    // setsid gives the helper its own session and process group, so a signal sent to the program's
    // group misses it. It ignores TERM, and exec passes both the pid and the ignored signal on to
    // sleep, so only a KILL aimed at the helper ends it. The single quotes keep the outer shell
    // from expanding $$, which would record the wrong pid.
    const TestOutcome out = run("setsid bash -c 'trap \"\" TERM; echo $$ > \"" + pidFile +
                                    "\"; exec sleep 1000' &\n"
                                    "trap '' TERM; while :; do :; done",
                                "", "", limits);
    EXPECT_EQ(out.verdict, Verdict::TimeLimit);
    EXPECT_EQ(verdictText(out), "Превышено время");
    // Only a lower bound is checked, since a loaded machine may take longer to stop the program.
    EXPECT_GE(out.time, 300ms);
    EXPECT_TRUE(gone(pidFile));
    EXPECT_TRUE(scratchEmpty());
}

TEST_F(TestRunTest, ProcessesLeftByAProgramThatEndedAreKilled) {
    const std::string pidFile = dir.file("orphan.pid");
    // The subshell ends at once and leaves the helper an orphan, no longer a child of the program.
    // The loop then waits until the pid file has content; without it the program could end first
    // and gone() would read an empty file.
    const TestOutcome out = run("( setsid bash -c 'trap \"\" TERM; echo $$ > \"" + pidFile +
                                    "\"; exec sleep 1000' & )\n"
                                    "while [ ! -s \"" +
                                    pidFile + "\" ]; do sleep 0.01; done; echo 1",
                                "", "1\n");
    // A process left behind does not spoil the verdict of a program that ended well with the right
    // output.
    EXPECT_EQ(out.verdict, Verdict::Ok);
    EXPECT_TRUE(gone(pidFile));
}

TEST_F(TestRunTest, EndlessOutputIsCutAtTheOutputLimit) {
    // The default limits apply here, so the output limit has to be reached before the time limit
    // for this verdict.
    const TestOutcome out = run("cat /dev/zero", "", "1\n");
    EXPECT_EQ(out.verdict, Verdict::OutputLimit);
    EXPECT_EQ(verdictText(out), "превышен размер вывода");
    // Only the first kShownBytes are kept in `got`, however much the program wrote.
    EXPECT_EQ(out.got.size(), TestOutcome::kShownBytes);
    EXPECT_TRUE(scratchEmpty());
}

TEST_F(TestRunTest, AHugeAnswerAndAProgramThatReadsForeverGetVerdictsAndLeaveNothing) {
    TestLimits limits;
    limits.time = 300ms;
    // Input ends at once; a program that keeps asking for more still meets the limit.
    EXPECT_EQ(run("while :; do read -r x; done", "1\n", "1\n", limits).verdict, Verdict::TimeLimit);
    // A 100 MB expected answer is compared, not shown: the first line already differs.
    bool cancelled = false;
    // 100u << 20 is 104857600 bytes, all in one line without a break, so a reader going line by
    // line meets the whole answer at once.
    const TestCase huge{"1", dir.write("h.in", ""), dir.write("h.out", std::string(100u << 20, '7'))};
    const TestOutcome out = TestJudge::runTest(program("echo 5"), huge, {}, dir.file("scratch"), -1, cancelled);
    EXPECT_EQ(out.verdict, Verdict::WrongAnswer);
    EXPECT_EQ(out.firstDifference, std::optional<std::size_t>(0));
    EXPECT_EQ(out.got, "5\n");
    EXPECT_TRUE(scratchEmpty());
}

TEST_F(TestRunTest, AnUnreadableTestIsATestFaultAndRunsNothing) {
    bool cancelled = false;
    const TestCase missing{"1", dir.file("none.in"), dir.file("none.out")};
    // The program would create the file "ran", so its absence afterwards shows that the program
    // was never started.
    const auto out =
        TestJudge::runTest(program("touch \"" + dir.file("ran") + "\""), missing, {}, dir.file("scratch"), -1, cancelled);
    EXPECT_EQ(out.verdict, Verdict::BadTest);
    EXPECT_NE(out.reason.find("none.in"), std::string::npos) << out.reason;
    EXPECT_FALSE(fs::exists(dir.file("ran")));
}

TEST_F(TestRunTest, ACancelStopsTheRunAtOnce) {
    // The counter starts at 0, so the descriptor is not readable until the stopper thread adds 1.
    UniqueFd cancel(::eventfd(0, EFD_CLOEXEC));
    const std::string pidFile = dir.file("child.pid");
    // runTest blocks the calling thread, so the cancel has to come from another one. It waits for
    // a pid in the file, as gone() needs one later. A missing file makes file_size set `error` and
    // return a value other than 0, which is why both are tested.
    std::thread stopper([&] {
        // The shell makes the file before it writes the pid into it.
        std::error_code error;
        while (fs::file_size(pidFile, error) == 0 || error) std::this_thread::sleep_for(5ms);
        ::eventfd_write(cancel.get(), 1);
    });
    bool cancelled = false;
    TestLimits limits;
    // Twice the 30 s bound checked below, so a run that ended by its time limit could not pass for
    // a cancelled one.
    limits.time = 60s;
    const auto started = std::chrono::steady_clock::now();
    // $! is the pid of the background sleep, and wait keeps the shell alive beside it, so the
    // cancel has to end both processes.
    TestJudge::runTest(program("sleep 1000 & echo $! > \"" + pidFile + "\"; wait"), test("", ""), limits, dir.file("scratch"),
                       cancel.get(), cancelled);
    // The thread uses locals by reference, and destroying a thread that was not joined ends the
    // whole test program.
    stopper.join();
    EXPECT_TRUE(cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    EXPECT_TRUE(gone(pidFile));
    EXPECT_TRUE(scratchEmpty());
}

// The engine with the real fpc: a build, the verdicts in test order, and a build that fails.
class TestJudgeTest : public testing::Test {
protected:
    TestJudgeTest() {
        fs::create_directory(dir.file("scratch"));
        // Must come before start(), so that the engine works inside the fixture's folder and a
        // test can check that nothing stays there.
        judge.setScratchRoot(dir.file("scratch"));
    }
    // Looks for the tests while building the request, so the test folder and its limits.ini must
    // be on disk before this call. For "greedy.pas" that is "greedy.tests".
    JudgeRequest request(const std::string& text, const std::string& name = "sum.pas") {
        JudgeRequest r;
        r.build.text = text;
        r.build.file = dir.write(name, text);
        r.build.folder = dir.path().string();
        const char* path = std::getenv("PATH");
        // getenv gives null for an unset variable, and a std::string must not be made from null.
        r.build.pathList = path ? path : "";
        r.tests = findTests(r.build.file);
        return r;
    }
    // Takes updates until the check is over (the bound is far beyond any real delay).
    JudgeUpdate finish() {
        // Gathers the updates into one: id, stage, total and build are replaced by the newest,
        // while results are appended in the order they arrive. If the time bound passes first, the
        // last stage seen is returned and the caller's checks fail.
        JudgeUpdate all;
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < end) {
            // Waits at most one second, so the overall bound is looked at again even when nothing
            // arrives. take() is tried after a timeout too and may come back empty.
            pollfd ready{judge.readyFd(), POLLIN, 0};
            ::poll(&ready, 1, 1000);
            auto update = judge.take();
            if (!update) continue;
            all.id = update->id;
            all.stage = update->stage;
            all.total = update->total;
            all.build = std::move(update->build);
            for (auto& r : update->results) all.results.push_back(std::move(r));
            // Building and Testing are the two stages that more updates follow; every other stage
            // ends the check.
            if (all.stage != JudgeStage::Building && all.stage != JudgeStage::Testing) break;
        }
        return all;
    }

    test::TempDir dir;
    // Declared after `dir` and so destroyed before it: the engine is gone by the time its folder
    // is cleared away.
    TestJudge judge;
};

TEST_F(TestJudgeTest, TheProgramIsBuiltOnceAndEachTestJudgedInOrder) {
    fs::create_directory(dir.file("sum.tests"));
    dir.write("sum.tests/1.in", "2 3\n");
    dir.write("sum.tests/1.out", "5\n");
    // -4 + 4 is 0 and the answer says 1, so this test fails on purpose and `got` must be "0\n".
    dir.write("sum.tests/2.in", "-4 4\n");
    dir.write("sum.tests/2.out", "1\n");
    // Sorted as text, "10" would come before "2"; results[2] being "10" shows the natural order.
    dir.write("sum.tests/10.in", "100000 1\n");
    dir.write("sum.tests/10.out", "100001\n");
    judge.start(request("var a, b: longint;\nbegin\n  readln(a, b);\n  writeln(a + b);\nend.\n"));
    const JudgeUpdate done = finish();
    ASSERT_EQ(done.stage, JudgeStage::Done);
    EXPECT_EQ(done.total, 3u);
    ASSERT_EQ(done.results.size(), 3u);
    EXPECT_EQ(done.results[0].verdict, Verdict::Ok);
    EXPECT_EQ(done.results[1].verdict, Verdict::WrongAnswer);
    EXPECT_EQ(done.results[1].got, "0\n");
    EXPECT_EQ(done.results[2].name, "10");
    EXPECT_EQ(done.results[2].verdict, Verdict::Ok);
    // Nothing was written beside the program or among the tests.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
    // Three pairs make six files. The three entries counted above are scratch, sum.pas and
    // sum.tests.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("sum.tests")), fs::directory_iterator()), 6);
    EXPECT_TRUE(fs::is_empty(dir.file("scratch")));
}

TEST_F(TestJudgeTest, AProgramThatTakesAllMemoryMeetsTheMemoryLimit) {
    fs::create_directory(dir.file("greedy.tests"));
    dir.write("greedy.tests/1.in", "");
    dir.write("greedy.tests/1.out", "");
    // 32 MB is 33554432 bytes, room for at most 33 of the blocks of 1000000 that the program takes
    // and never frees. A getmem that fails ends an fpc program with run-time error 203, the exit
    // code that gives MemoryLimit in the verdict table.
    dir.write("greedy.tests/limits.ini", "memory_limit = 32\n");
    judge.start(request("var p: pointer;\nbegin\n  while true do getmem(p, 1000000);\nend.\n", "greedy.pas"));
    const JudgeUpdate done = finish();
    ASSERT_EQ(done.results.size(), 1u);
    EXPECT_EQ(done.results[0].verdict, Verdict::MemoryLimit);
}

TEST_F(TestJudgeTest, AFailedBuildBringsTheCompilersMessagesAndRunsNoTest) {
    fs::create_directory(dir.file("tests"));
    // A complete test is present, so the empty results below come from the failed build and not
    // from a lack of tests.
    dir.write("tests/1.in", "");
    dir.write("tests/1.out", "");
    judge.start(request("begin\n  writeln(zzz);\nend.\n", "bad.pas"));
    const JudgeUpdate done = finish();
    ASSERT_EQ(done.stage, JudgeStage::BuildFailed);
    EXPECT_EQ(done.build.status, BuildStatus::Failed);
    ASSERT_FALSE(done.build.messages.empty());
    // Lines of messages count from 1, and zzz stands on the second line. The file named must be
    // the user's own, not a path in the scratch folder.
    EXPECT_EQ(done.build.messages[0].line, 2);
    EXPECT_EQ(done.build.messages[0].file, dir.file("bad.pas"));
    EXPECT_TRUE(done.results.empty());
}

}  // namespace
}  // namespace vemra
