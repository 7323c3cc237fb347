// Fork, exec and read back one program, killing its process group at the end.
#include "system/CapturedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/ChildStart.h"
#include "system/UniqueFd.h"

namespace vemra {

namespace {

// A descriptor that becomes readable when the child ends; empty on kernels
// without pidfd_open (before 5.3), where the loop below polls instead.
UniqueFd openPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) return UniqueFd(static_cast<int>(fd));
#else
    (void)pid;
#endif
    return UniqueFd();
}

// True once the child has ended, leaving it unreaped (WNOWAIT).
bool hasEnded(pid_t pid) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno == ECHILD;
    return info.si_pid == pid;
}

int reap(pid_t pid) {
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    return got == pid ? status : -1;
}

void killGroup(pid_t pid) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);  // in case it died before it could make its group
}

}  // namespace

RunResult runCaptured(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                      std::chrono::steady_clock::time_point deadline, int cancelFd, std::size_t outputLimit) {
    RunResult result;
    // Stopped already (a cancel during an earlier step): start nothing.
    pollfd cancelled{cancelFd, POLLIN, 0};
    if (cancelFd >= 0 && ::poll(&cancelled, 1, 0) > 0) {
        result.end = RunEnd::Cancelled;
        return result;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
        result.end = RunEnd::TimedOut;
        return result;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    UniqueFd readEnd(pipeFds[0]);
    UniqueFd writeEnd(pipeFds[1]);
    UniqueFd devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!devNull) return result;

    // Everything the child needs is made before the fork.
    const std::vector<char*> argv = child::argvOf(args);
    const int fdLimit = child::descriptorLimit();
    const int input = devNull.get(), output = writeEnd.get();
    const pid_t parent = ::getpid();
    // The child of a multi-threaded program: only async-signal-safe calls.
    const pid_t pid = child::forkBlocked([&] {
        ::setpgid(0, 0);
        // It dies with the thread that waits for it, so a killed or crashed
        // program leaves no compiler behind (one blocked on a named pipe
        // would wait forever); a parent already gone is seen at once.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        child::resetSignalHandlers();
        if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0) ::_exit(127);
        child::closeDescriptorsAbove2(fdLimit);
        if (::chdir(workDir.c_str()) != 0) ::_exit(127);
        child::unblockSignals();
        ::execve(program.c_str(), argv.data(), environ);
    });
    if (pid < 0) return result;
    // Both sides set the group, so it exists before either goes on.
    ::setpgid(pid, pid);
    writeEnd.reset();
    devNull.reset();
    ::fcntl(readEnd.get(), F_SETFL, ::fcntl(readEnd.get(), F_GETFL) | O_NONBLOCK);

    const UniqueFd pidFd = openPidFd(pid);
    bool ended = false;
    bool endOfOutput = false;
    char buffer[16384];
    while (!(ended && endOfOutput)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            result.end = RunEnd::TimedOut;
            break;
        }
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        pollfd fds[3];
        nfds_t count = 0;
        if (!endOfOutput) fds[count++] = {readEnd.get(), POLLIN, 0};
        if (!ended && pidFd) fds[count++] = {pidFd.get(), POLLIN, 0};
        if (!ended && !pidFd) wait = std::min(wait, std::chrono::milliseconds(10));
        if (cancelFd >= 0) fds[count++] = {cancelFd, POLLIN, 0};
        if (::poll(fds, count, static_cast<int>(wait.count())) < 0 && errno != EINTR) {
            result.end = RunEnd::Cancelled;
            break;
        }
        if (cancelFd >= 0 && (fds[count - 1].revents & POLLIN)) {
            result.end = RunEnd::Cancelled;
            break;
        }
        if (!endOfOutput) {
            for (;;) {
                const ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
                if (n > 0) {
                    const std::size_t room = outputLimit - std::min(outputLimit, result.output.size());
                    result.output.append(buffer, std::min(static_cast<std::size_t>(n), room));
                    continue;
                }
                if (n == 0 || (errno != EAGAIN && errno != EINTR)) endOfOutput = true;
                if (n < 0 && errno == EINTR) continue;
                break;
            }
        }
        if (!ended && hasEnded(pid)) {
            ended = true;
            // Whatever it left running in its group would keep the pipe open.
            killGroup(pid);
        }
    }
    if (!(ended && endOfOutput)) killGroup(pid);
    const int status = reap(pid);
    if (result.end == RunEnd::TimedOut || result.end == RunEnd::Cancelled) return result;
    if (status >= 0 && WIFEXITED(status)) {
        result.end = RunEnd::Exited;
        result.exitCode = WEXITSTATUS(status);
    } else {
        result.end = RunEnd::Signalled;
        result.signal = status >= 0 && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return result;
}

}  // namespace vemra
