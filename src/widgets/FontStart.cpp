// Fontconfig's set-up on a worker thread.
#include "widgets/FontStart.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <system_error>

#include "system/StartCpu.h"

namespace vemra::widgets {

// A failed set-up is not reported here: Pango meets the same failure on its
// first use and handles it as it would without us. Without a thread (a
// process limit reached), Pango simply does the set-up itself, later.
FontStart::FontStart() : keptOff_(sched_getcpu()) {
    try {
        thread_ = std::thread([cpu = keptOff_] {
            keepOffCpu(cpu);
            FcInit();
        });
    } catch (const std::system_error&) {}
}

FontStart::~FontStart() { wait(); }

void FontStart::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace vemra::widgets
