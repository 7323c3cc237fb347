// Start-up stage marks for the start-up timing: printed to stderr only when VEMRA_TRACE_START is set.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vemra {

// The wall clock, not a monotonic one: the timing script sets each mark
// against the moment it started the program, which only `date` gives it.
// Header-only and without static state, so the reference windows the timing
// compares with can mark the same stages without loading the C++ library.
inline void startMark(const char* stage) {
    if (!std::getenv("VEMRA_TRACE_START")) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "start-mark %s %lld\n", stage,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

}  // namespace vemra
