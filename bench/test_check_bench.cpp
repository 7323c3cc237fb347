// Checking a small program against 100 tests, against the same 100 runs by a plain shell loop with timeout and cmp.
#include <benchmark/benchmark.h>
#include <poll.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "system/CapturedRun.h"
#include "system/ProgramBuild.h"
#include "system/ScratchFolder.h"
#include "system/TestJudge.h"

namespace {

using namespace vemra;

constexpr int kTests = 100;

constexpr const char* kSum =
    "var a, b: longint;\n"
    "begin\n"
    "  readln(a, b);\n"
    "  writeln(a + b);\n"
    "end.\n";

// The program built once and 100 tests beside it, for the whole run of the benchmarks.
struct Fixture {
    Fixture() : scratch(ScratchFolder::defaultRoot(), "vemra-bench-") {
        folder = scratch.path() + "/sum.tests";
        std::filesystem::create_directory(folder);
        for (int k = 1; k <= kTests; ++k) {
            std::ofstream(folder + "/" + std::to_string(k) + ".in") << k << " " << 2 * k << "\n";
            std::ofstream(folder + "/" + std::to_string(k) + ".out") << 3 * k << "\n";
        }
        std::ofstream(scratch.path() + "/sum.pas") << kSum;
        request.build.text = kSum;
        request.build.file = scratch.path() + "/sum.pas";
        request.build.folder = scratch.path();
        const char* path = std::getenv("PATH");
        request.build.pathList = path ? path : "";
        request.tests = findTests(request.build.file);
        std::filesystem::create_directory(scratch.path() + "/build");
        build = buildProgram(request.build, scratch.path() + "/build", std::chrono::steady_clock::now() + std::chrono::minutes(2),
                             -1);
    }
    ScratchFolder scratch;
    std::string folder;
    JudgeRequest request;
    BuildOutcome build;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The check's own work for 100 tests: each in a fresh scratch folder with
// input.txt, confined by the keeper, output read and compared.
void BM_CheckHundredTests(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.build.status != BuildStatus::Built) {
        state.SkipWithError("no fpc, or the build failed");
        return;
    }
    int passed = 0;
    for (auto _ : state) {
        passed = 0;
        for (const auto& test : f.request.tests.tests) {
            bool cancelled = false;
            const auto outcome =
                TestJudge::runTest(f.build.program, test, f.request.tests.limits, ScratchFolder::defaultRoot(), -1, cancelled);
            passed += outcome.verdict == Verdict::Ok;
        }
    }
    if (passed != kTests) state.SkipWithError("a test failed");
    state.counters["tests"] = kTests;
}
BENCHMARK(BM_CheckHundredTests)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100 runs the way a teacher would script them: timeout, the
// program reading the input file, cmp against the answer.
void BM_ShellLoopHundredTests(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.build.status != BuildStatus::Built) {
        state.SkipWithError("no fpc, or the build failed");
        return;
    }
    const std::string out = f.scratch.path() + "/loop.out";
    const std::string script = "passed=0; for i in $(seq 1 " + std::to_string(kTests) +
                               "); do timeout 2 \"$1\" < \"$2/$i.in\" > \"$3\"; "
                               "cmp -s \"$3\" \"$2/$i.out\" && passed=$((passed + 1)); done; echo $passed";
    std::string answer;
    for (auto _ : state) {
        const auto run = runCaptured("/bin/bash", {"bash", "-c", script, "bash", f.build.program, f.folder, out},
                                     f.scratch.path(), std::chrono::steady_clock::now() + std::chrono::minutes(2), -1);
        answer = run.output;
    }
    if (answer != std::to_string(kTests) + "\n") state.SkipWithError(("the loop said " + answer).c_str());
    state.counters["tests"] = kTests;
}
BENCHMARK(BM_ShellLoopHundredTests)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the command to the last verdict through the engine, fpc's build
// included (fpc's own time, shown apart by BM_BuildOnly).
void BM_EngineHundredTestsWithBuild(benchmark::State& state) {
    Fixture& f = fixture();
    TestJudge judge;
    for (auto _ : state) {
        judge.start(f.request);
        for (bool done = false; !done;) {
            pollfd ready{judge.readyFd(), POLLIN, 0};
            ::poll(&ready, 1, 60000);
            const auto update = judge.take();
            done = update && update->stage != JudgeStage::Building && update->stage != JudgeStage::Testing;
        }
    }
}
BENCHMARK(BM_EngineHundredTestsWithBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        ScratchFolder scratch(ScratchFolder::defaultRoot(), "vemra-bench-build-");
        benchmark::DoNotOptimize(
            buildProgram(f.request.build, scratch.path(), std::chrono::steady_clock::now() + std::chrono::minutes(2), -1));
    }
}
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
