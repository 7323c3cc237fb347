// The background compiler check: a 200-line program with two mistakes, from text handed over to messages ready.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "BigFile.h"
#include "SchoolProgram.h"
#include "system/CapturedRun.h"
#include "system/CompilerCheck.h"
#include "system/FpcInstallation.h"
#include "system/ScratchFolder.h"
#include "system/TextFile.h"

namespace {

using namespace vemra;
using vemra::bench::twoHundredLines;

// CPU time of all reaped children so far: fpc's own work, which on a busy
// machine is steadier than the wall time.
double childCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

CheckResult awaitResult(CompilerCheck& check) {
    pollfd ready{check.readyFd(), POLLIN, 0};
    ::poll(&ready, 1, 60000);
    auto result = check.take();
    return result ? *result : CheckResult{};
}

// Text handed over -> messages ready, with the compiler's files already known
// (every check after the first in a session).
void BM_CheckTwoHundredLines(benchmark::State& state) {
    const std::string text = twoHundredLines();
    CompilerCheck check;
    check.start({text, "/tmp/bench.pas", "", ""});
    awaitResult(check);  // learns where the Russian messages are
    std::size_t messages = 0;
    const double cpuBefore = childCpuMs();
    for (auto _ : state) {
        check.start({text, "/tmp/bench.pas", "", ""});
        const auto result = awaitResult(check);
        messages = result.messages.size();
        if (result.status != CheckStatus::Done) state.SkipWithError("no fpc, or it failed");
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["fpc_cpu_ms"] = (childCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckTwoHundredLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first check of a session also asks fpc where its message files are.
void BM_FirstCheckTwoHundredLines(benchmark::State& state) {
    const std::string text = twoHundredLines();
    for (auto _ : state) {
        CompilerCheck check;
        check.start({text, "/tmp/bench.pas", "", ""});
        benchmark::DoNotOptimize(awaitResult(check));
    }
}
BENCHMARK(BM_FirstCheckTwoHundredLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// What start() costs its caller, the window's thread, for the 150,000-line
// file: the text is laid out in the scratch folder there, from the buffer as
// it lies, instead of copied for the check's thread. The check itself is
// stopped at once, untimed.
void BM_StartACheckOfTheBigFile(benchmark::State& state) {
    const std::string text = readFileBytes(vemra::bench::bigFile());
    const TextPieces pieces(std::string_view(text).substr(0, text.size() / 2), std::string_view(text).substr(text.size() / 2));
    CompilerCheck check;
    for (auto _ : state) {
        check.start({pieces, "/tmp/bench.pas", "", ""});
        state.PauseTiming();
        check.cancel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartACheckOfTheBigFile)->Unit(benchmark::kMillisecond);

// The fpc driver alone on the same file with the same options, as a
// terminal would start it; the check runs the compiler binary behind it.
void BM_BareFpcTwoHundredLines(benchmark::State& state) {
    const std::string compiler = findCompiler("", "/usr/local/bin:/usr/bin:/bin");
    if (compiler.empty()) {
        state.SkipWithError("no fpc");
        return;
    }
    ScratchFolder scratch(ScratchFolder::defaultRoot(), "vemra-bench-");
    const std::string source = scratch.path() + "/bench.pas";
    {
        FILE* f = std::fopen(source.c_str(), "w");
        const std::string text = twoHundredLines();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
    const auto installation = inspectCompiler(compiler, scratch.path(), far, -1);
    std::vector<std::string> args{compiler, "-s", "-v0ewrqb", "-FE" + scratch.path(), "-FU" + scratch.path()};
    if (!installation.russianMessages.empty()) args.push_back("-Fr" + installation.russianMessages);
    args.push_back(source);
    const double cpuBefore = childCpuMs();
    for (auto _ : state) benchmark::DoNotOptimize(runCaptured(compiler, args, scratch.path(), far, -1));
    state.counters["fpc_cpu_ms"] = (childCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareFpcTwoHundredLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
