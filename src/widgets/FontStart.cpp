// Fontconfig's set-up on a worker thread.
#include "widgets/FontStart.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <system_error>

namespace vemra::widgets {

namespace {

// Moves the calling thread off `cpu`, when another CPU is allowed to it.
// Where this was measured (15 CPUs of a shared host), the scheduler left the
// new thread on the CPU of the thread that made it, so each of the X
// server's replies to GTK's start waited there for the font thread's turn:
// GTK started 1.5 to 3 ms later, and the window was mapped 1 to 2 ms later.
// A thread allowed one CPU stays where it is.
void keepOff(int cpu) {
    cpu_set_t allowed;
    if (cpu < 0 || cpu >= CPU_SETSIZE || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    CPU_CLR(cpu, &allowed);
    if (CPU_COUNT(&allowed) > 0) sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace

// A failed set-up is not reported here: Pango meets the same failure on its
// first use and handles it as it would without us. Without a thread (a
// process limit reached), Pango simply does the set-up itself, later.
FontStart::FontStart() : keptOff_(sched_getcpu()) {
    try {
        thread_ = std::thread([cpu = keptOff_] {
            keepOff(cpu);
            FcInit();
        });
    } catch (const std::system_error&) {}
}

FontStart::~FontStart() { wait(); }

void FontStart::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace vemra::widgets
