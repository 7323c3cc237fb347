// Where the start-up's threads run: the holder and the threads it makes stay on one CPU and all get their CPUs back; the font thread keeps off it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "system/ChildStart.h"
#include "system/StartCpu.h"

namespace vemra {
namespace {

cpu_set_t allowedTo(pid_t tid) {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::sched_getaffinity(tid, sizeof set, &set), 0);
    return set;
}

bool same(const cpu_set_t& a, const cpu_set_t& b) { return CPU_EQUAL(&a, &b); }

// Two CPUs the test may use, or fewer when it runs on one.
struct TwoCpus {
    int held = -1;
    int other = -1;
};

TwoCpus twoAllowedCpus() {
    const cpu_set_t mine = allowedTo(0);
    TwoCpus cpus;
    for (int c = 0; c < CPU_SETSIZE && cpus.other < 0; ++c) {
        if (!CPU_ISSET(c, &mine)) continue;
        (cpus.held < 0 ? cpus.held : cpus.other) = c;
    }
    return cpus;
}

// A thread that reports its id and then waits until it is told to end, so
// that its CPUs can be read after the hold is gone.
class Waiter {
public:
    explicit Waiter(int ownCpu = -1)
        : thread_([this, ownCpu](std::future<void> end) {
              if (ownCpu >= 0) {
                  cpu_set_t own;
                  CPU_ZERO(&own);
                  CPU_SET(ownCpu, &own);
                  ::sched_setaffinity(0, sizeof own, &own);
              }
              started_.set_value(::gettid());
              end.wait();
          }, end_.get_future()),
          tid_(started_.get_future().get()) {}
    ~Waiter() {
        end_.set_value();
        thread_.join();
    }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    pid_t tid() const { return tid_; }

private:
    std::promise<pid_t> started_;
    std::promise<void> end_;
    std::thread thread_;
    pid_t tid_;
};

TEST(StartCpu, HoldsTheStartAndItsThreadsToOneCpuThenGivesEveryThreadItsCpusBack) {
    const TwoCpus cpus = twoAllowedCpus();
    if (cpus.other < 0) GTEST_SKIP() << "this run is allowed a single CPU";
    const cpu_set_t before = allowedTo(0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpus.held, &one);
    cpu_set_t own;
    CPU_ZERO(&own);
    CPU_SET(cpus.other, &own);

    StartCpu hold(cpus.held);
    ASSERT_TRUE(hold.holding());
    EXPECT_TRUE(same(allowedTo(0), one));
    EXPECT_EQ(::sched_getcpu(), cpus.held);
    {
        Waiter made;                   // inherits the hold
        Waiter chose(cpus.other);      // picks its own CPU while held
        EXPECT_TRUE(same(allowedTo(made.tid()), one));
        hold.release();
        EXPECT_FALSE(hold.holding());
        EXPECT_TRUE(same(allowedTo(0), before));
        EXPECT_TRUE(same(allowedTo(made.tid()), before));
        EXPECT_TRUE(same(allowedTo(chose.tid()), own));
        hold.release();  // a second release changes nothing
        EXPECT_TRUE(same(allowedTo(chose.tid()), own));
    }
    {
        Waiter after;
        EXPECT_TRUE(same(allowedTo(after.tid()), before));
    }
}

// A check can start before the first paint (a window on another desktop is
// never drawn); the child must not inherit the one CPU, whichever thread
// starts it, and the hold is over for the rest of the process as well.
TEST(StartCpu, AChildStartedDuringTheHoldStartsFreeAndEndsTheHold) {
    const TwoCpus cpus = twoAllowedCpus();
    if (cpus.other < 0) GTEST_SKIP() << "this run is allowed a single CPU";
    const cpu_set_t before = allowedTo(0);
    StartCpu hold(cpus.held);
    ASSERT_TRUE(hold.holding());
    pid_t child = -1;
    std::thread([&] {
        child = child::forkBlocked([&] {
            cpu_set_t its;
            ::_exit(::sched_getaffinity(0, sizeof its, &its) == 0 && CPU_EQUAL(&its, &before) ? 0 : 1);
        });
    }).join();
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child started held to one CPU";
    EXPECT_FALSE(hold.holding());
    EXPECT_TRUE(same(allowedTo(0), before));
    hold.release();  // the owner's own release later changes nothing
    EXPECT_TRUE(same(allowedTo(0), before));
}

TEST(StartCpu, HoldsNothingWhenTheCpuIsNotAllowedOrUnknown) {
    const cpu_set_t before = allowedTo(0);
    for (int cpu : {-1, CPU_SETSIZE}) {
        StartCpu hold(cpu);
        EXPECT_FALSE(hold.holding()) << cpu;
        EXPECT_TRUE(same(allowedTo(0), before)) << cpu;
    }
    int notAllowed = -1;
    for (int c = 0; c < CPU_SETSIZE && notAllowed < 0; ++c)
        if (!CPU_ISSET(c, &before)) notAllowed = c;
    StartCpu hold(notAllowed);
    EXPECT_FALSE(hold.holding());
    EXPECT_TRUE(same(allowedTo(0), before));
    // A thread already allowed one CPU has nothing to give back later.
    const int first = twoAllowedCpus().held;
    std::thread([first] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        StartCpu single(first);
        EXPECT_FALSE(single.holding());
    }).join();
}

TEST(StartCpu, TheHoldEndsWithTheHolder) {
    const TwoCpus cpus = twoAllowedCpus();
    if (cpus.other < 0) GTEST_SKIP() << "this run is allowed a single CPU";
    const cpu_set_t before = allowedTo(0);
    { StartCpu hold(cpus.held); }
    EXPECT_TRUE(same(allowedTo(0), before));
}

TEST(StartCpu, AThreadKeepsOffTheCpuWhenAnotherIsAllowed) {
    const TwoCpus cpus = twoAllowedCpus();
    if (cpus.other < 0) GTEST_SKIP() << "this run is allowed a single CPU";
    const cpu_set_t before = allowedTo(0);
    std::thread([&] {
        keepOffCpu(cpus.held);
        cpu_set_t rest = before;
        CPU_CLR(cpus.held, &rest);
        EXPECT_TRUE(same(allowedTo(0), rest));
        EXPECT_NE(::sched_getcpu(), cpus.held);
    }).join();
    std::thread([&] {
        keepOffCpu(-1);
        EXPECT_TRUE(same(allowedTo(0), before));
    }).join();
    // A thread allowed only that CPU stays on it rather than nowhere.
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus.held, &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        keepOffCpu(cpus.held);
        EXPECT_TRUE(same(allowedTo(0), one));
    }).join();
    EXPECT_TRUE(same(allowedTo(0), before));
}

}  // namespace
}  // namespace vemra
