// Fork-and-exec pieces shared by the terminal starts and the captured runs.
#include "system/ChildStart.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "system/StartCpu.h"

namespace vemra::child {

std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers lead into the strings of `args`, which must stay alive and unchanged until
    // exec; the cast is there because execve() takes non-const pointers.
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int descriptorLimit() {
    struct rlimit limit {};
    // A limit of 1024 is returned as is; an infinite one, or one from 1048576 up, gives 65536, so
    // the closing loop stays short.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 1 << 20)
        return static_cast<int>(limit.rlim_cur);
    return 1 << 16;
}

pid_t forkWithSignalsBlocked(void (*child)(void*), void* data) {
    endStartCpuHold();
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // `data` may point into the caller's stack, since the child has its own copy of that
        // memory.
        child(data);
        ::_exit(127);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return pid;
}

void resetSignalHandlers() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    // execve() resets caught signals by itself but keeps ignored ones ignored, so those need this
    // loop.
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &byDefault, nullptr);  // fails harmlessly for KILL, STOP
}

void closeDescriptorsAbove2(int fdLimit) {
    if (::close_range(3, ~0U, 0) != 0)
        for (int fd = 3; fd < fdLimit; ++fd) ::close(fd);
}

// The mask survives execve(), so without this the program would start with every signal blocked.
// It must follow resetSignalHandlers(), or a pending signal could run a handler of the parent's.
void unblockSignals() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace vemra::child
