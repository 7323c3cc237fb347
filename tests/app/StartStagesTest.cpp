// The start-up stage marks the timing scripts read: printed in order when asked for, and never otherwise.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// The stages marked in a run's standard error, in the order they came.
std::vector<std::string> stagesIn(const std::string& err) {
    std::vector<std::string> stages;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, stage;
        long long at = 0;
        if (words >> tag >> stage >> at && tag == "start-mark") stages.push_back(stage);
    }
    return stages;
}

// The program on `file` with its standard error in `errFile`, which is there
// (empty) before it starts; returns its id.
pid_t startProgram(const std::string& file, const std::string& errFile) {
    ::close(::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errFile.c_str(), O_WRONLY);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
        ::execl(VEMRA_PROGRAM, VEMRA_PROGRAM, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The threads of process `pid` whose CPUs differ from this test's, as "tid:list" words.
std::string threadsHeldApart(pid_t pid) {
    cpu_set_t mine;
    if (::sched_getaffinity(0, sizeof mine, &mine) != 0) return "unknown";
    std::string held;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(tasks.c_str()), &::closedir);
    if (!dir) return "no " + tasks;
    while (const dirent* e = ::readdir(dir.get())) {
        if (e->d_name[0] == '.') continue;
        cpu_set_t its;
        if (::sched_getaffinity(std::stoi(e->d_name), sizeof its, &its) != 0) continue;  // ended meanwhile
        if (!CPU_EQUAL(&its, &mine)) held += std::string(e->d_name) + ":" + std::to_string(CPU_COUNT(&its)) + " ";
    }
    return held;
}

class StartStages : public ::testing::Test {
protected:
    StartStages() {
        env.set("XDG_DATA_HOME", dir.file("data"));
        env.set("XDG_RUNTIME_DIR", dir.file("run"));
        env.set("NO_AT_BRIDGE", "1");
        env.unset("VEMRA_QUIT_WHEN_MAPPED");
        env.unset("VEMRA_QUIT_WHEN_IDLE");
        env.unset("VEMRA_TRACE_START");
    }
    TempDir dir;
    ScopedEnvironment env;
    const std::string file = dir.write("a.pas", "program a;\nbegin\n  writeln('a');\nend.\n");
};

TEST_F(StartStages, EveryStageIsMarkedOnceAndInOrder) {
    env.set("VEMRA_TRACE_START", "1");
    const std::string errFile = dir.file("err");
    const pid_t pid = startProgram(file, errFile);
    ASSERT_GT(pid, 0);
    // Painting and mapping may come in either order, so the program is not
    // told to end at either: it is ended once both are marked. The bound is
    // far beyond any real start (this measures no speed).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> stages;
    auto both = [&] {
        stages = stagesIn(TempDir::read(errFile));
        return std::count(stages.begin(), stages.end(), "painted") && std::count(stages.begin(), stages.end(), "mapped");
    };
    while (!both() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Ended as a session ends it, so a check it may have begun goes with it.
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(stages.size(), 8u) << TempDir::read(errFile);
    EXPECT_EQ(std::vector<std::string>(stages.begin(), stages.begin() + 6),
              (std::vector<std::string>{"main", "gtk", "layout", "editor", "windows", "shown"}));
    std::sort(stages.begin() + 6, stages.end());
    EXPECT_EQ(stages[6], "mapped");
    EXPECT_EQ(stages[7], "painted");
}

// The start is held to one CPU until its first screen is painted; after
// that no thread of the program, the ones made during the start included,
// may stay there, or every check and pupil's program would inherit it.
TEST_F(StartStages, OnceThePaintingIsDoneNoThreadIsHeldToOneCpu) {
    cpu_set_t mine;
    ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
    if (CPU_COUNT(&mine) < 2) GTEST_SKIP() << "this run is allowed a single CPU";
    env.set("VEMRA_TRACE_START", "1");
    const std::string errFile = dir.file("err");
    const pid_t pid = startProgram(file, errFile);
    ASSERT_GT(pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto painted = [&] {
        const auto stages = stagesIn(TempDir::read(errFile));
        return std::count(stages.begin(), stages.end(), "painted") > 0;
    };
    while (!painted() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The hold ends in the same pass that marks the painting, just after it.
    std::string held = threadsHeldApart(pid);
    while (!held.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held = threadsHeldApart(pid);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(painted()) << TempDir::read(errFile);
    EXPECT_EQ(held, "") << "threads (id:CPUs) the program still holds apart";
}

TEST_F(StartStages, NothingIsMarkedUnlessAsked) {
    env.set("VEMRA_QUIT_WHEN_IDLE", "1");
    const std::string errFile = dir.file("err");
    const pid_t pid = startProgram(file, errFile);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(stagesIn(TempDir::read(errFile)).empty()) << TempDir::read(errFile);
}

}  // namespace
}  // namespace vemra::app
