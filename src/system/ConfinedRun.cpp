// The keeper process: a subreaper that runs the program under limits and kills every process it leaves.
#include "system/ConfinedRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/ChildStart.h"
#include "system/Error.h"
#include "system/UniqueFd.h"
#include "system/WriteAll.h"

namespace vemra {

namespace {

// What the keeper writes to its parent, in one write (far below PIPE_BUF).
struct Report {
    int end;
    int status;
    long long micros;
    int leftovers;
};

// Everything below runs in the keeper or the program between fork and exec:
// the editor has threads, so only async-signal-safe calls are allowed there,
// no allocation, no locks.

long long monotonicMicros() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Writes the decimal digits of `n` (>= 0) at `at`; returns the end.
char* putNumber(char* at, long n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

char* putText(char* at, const char* text) {
    while (*text) *at++ = *text++;
    return at;
}

// Kills every process listed in the kernel's list of our children; -1 when
// the kernel keeps no such list, else how many were listed.
int killListedChildren(pid_t self) {
    char path[64];
    char* end = putText(path, "/proc/self/task/");
    end = putNumber(end, self);
    end = putText(end, "/children");
    *end = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    int count = 0;
    long pid = 0;
    bool inNumber = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] >= '0' && buffer[i] <= '9') {
                pid = pid * 10 + (buffer[i] - '0');
                inNumber = true;
            } else if (inNumber) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                ++count;
                pid = 0;
                inNumber = false;
            }
        }
    }
    if (inNumber) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        ++count;
    }
    ::close(fd);
    return count;
}

// The parent's pid from the text of /proc/<pid>/stat ("pid (name) S ppid ...").
long parentFromStat(const char* text, ssize_t size) {
    ssize_t close = -1;
    for (ssize_t i = 0; i < size; ++i)
        if (text[i] == ')') close = i;  // the name may hold ")" itself: take the last
    if (close < 0) return -1;
    ssize_t i = close + 1;
    while (i < size && text[i] == ' ') ++i;
    while (i < size && text[i] != ' ') ++i;  // the state letter
    while (i < size && text[i] == ' ') ++i;
    long ppid = 0;
    bool any = false;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i, any = true) ppid = ppid * 10 + (text[i] - '0');
    return any ? ppid : -1;
}

// The slow way, for kernels without the list: every process whose parent we are.
int killChildrenByScan(pid_t self) {
    struct Entry {
        unsigned long long ino;
        long long off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
    };
    const int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    int count = 0;
    alignas(8) char buffer[8192];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0) break;
        for (long at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
            at += entry->reclen;
            const char* name = entry->name;
            if (name[0] < '0' || name[0] > '9') continue;
            char path[64];
            char* end = putText(path, "/proc/");
            end = putText(end, name);
            end = putText(end, "/stat");
            *end = '\0';
            const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            char stat[512];
            const ssize_t got = ::read(fd, stat, sizeof stat);
            ::close(fd);
            if (got > 0 && parentFromStat(stat, got) == self) {
                long pid = 0;
                for (const char* c = name; *c >= '0' && *c <= '9'; ++c) pid = pid * 10 + (*c - '0');
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                ++count;
            }
        }
    }
    ::close(dir);
    return count;
}

int killAllChildren(pid_t self) {
    const int listed = killListedChildren(self);
    return listed >= 0 ? listed : killChildrenByScan(self);
}

struct Start {
    const char* program;
    const char* workDir;
    char* const* argv;
    int input, output, error, report;
    int fdLimit;
    long long timeLimitMicros;
    std::uint64_t memoryBytes, fileBytes;
};

void setLimit(int resource, std::uint64_t bytes) {
    if (bytes == 0) return;
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(bytes);
    ::setrlimit(resource, &limit);
}

[[noreturn]] void startProgram(const Start& s) {
    ::setpgid(0, 0);
    if (::dup2(s.input, 0) < 0 || ::dup2(s.output, 1) < 0 || ::dup2(s.error, 2) < 0) ::_exit(127);
    child::closeDescriptorsAbove2(s.fdLimit);
    if (::chdir(s.workDir) != 0) ::_exit(127);
    setLimit(RLIMIT_AS, s.memoryBytes);
    setLimit(RLIMIT_FSIZE, s.fileBytes);
    struct rlimit noCore {};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    child::unblockSignals();
    ::execve(s.program, s.argv, environ);
    ::_exit(127);
}

// The keeper. Every signal stays blocked here (the fork blocked them): the
// two it waits for, SIGCHLD and SIGTERM, are taken with sigtimedwait.
[[noreturn]] void keep(const Start& s, pid_t parent) {
    child::resetSignalHandlers();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
    ::setpgid(0, 0);
    Report report{static_cast<int>(ConfinedEnd::NotStarted), 0, 0, 0};
    const pid_t self = ::getpid();
    const long long start = monotonicMicros();
    const pid_t pid = parent == ::getppid() ? ::fork() : -1;
    if (pid == 0) startProgram(s);
    if (pid < 0) {
        writeAllBytes(s.report, reinterpret_cast<const char*>(&report), sizeof report);
        ::_exit(0);
    }
    ::setpgid(pid, pid);

    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGCHLD);
    sigaddset(&wanted, SIGTERM);
    ConfinedEnd end = ConfinedEnd::Exited;
    long long stopped = 0;
    for (;;) {
        // Looked at without reaping, so the group's id stays the program's
        // until the group has been killed below.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
            stopped = monotonicMicros();
            break;
        }
        const long long now = monotonicMicros();
        if (now - start >= s.timeLimitMicros) {
            end = ConfinedEnd::TimedOut;
            stopped = now;
            break;
        }
        const long long left = s.timeLimitMicros - (now - start);
        timespec wait{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
        if (::sigtimedwait(&wanted, nullptr, &wait) == SIGTERM) {
            end = ConfinedEnd::Cancelled;
            stopped = monotonicMicros();
            break;
        }
    }
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // Whatever is left was started by the program: in its group (killed just
    // now) or out of it and handed to us as an orphan. Kill and reap until
    // no child remains; a process killed while it forked leaves its new
    // child to us, so the next round finds that one.
    int leftovers = 0;
    for (;;) {
        leftovers += killAllChildren(self);
        int ignored = 0;
        const pid_t reaped = ::waitpid(-1, &ignored, WNOHANG);
        if (reaped > 0) continue;
        if (reaped < 0 && errno != EINTR) break;  // ECHILD: none left
        timespec pause{0, 20 * 1000000};
        sigset_t child;
        sigemptyset(&child);
        sigaddset(&child, SIGCHLD);
        ::sigtimedwait(&child, nullptr, &pause);
    }
    report = Report{static_cast<int>(end), status, stopped - start, leftovers};
    writeAllBytes(s.report, reinterpret_cast<const char*>(&report), sizeof report);
    ::_exit(0);
}

}  // namespace

ConfinedResult runConfined(const ConfinedRequest& request) {
    ConfinedResult result;
    pollfd cancelled{request.cancelFd, POLLIN, 0};
    if (request.cancelFd >= 0 && ::poll(&cancelled, 1, 0) > 0) {
        result.end = ConfinedEnd::Cancelled;
        return result;
    }
    UniqueFd input(::open(request.stdinFile.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input) {
        result.reason = withReason(request.stdinFile, errno);
        return result;
    }
    UniqueFd output(::open(request.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!output) {
        result.reason = withReason(request.stdoutFile, errno);
        return result;
    }
    UniqueFd error(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    int pipeFds[2];
    if (!error || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.reason = withReason("pipe", errno);
        return result;
    }
    UniqueFd readEnd(pipeFds[0]);
    UniqueFd writeEnd(pipeFds[1]);

    // Everything the keeper and the program need is made before the fork.
    const std::vector<std::string> args{request.program};
    const std::vector<char*> argv = child::argvOf(args);
    const Start start{request.program.c_str(),
                      request.workDir.c_str(),
                      argv.data(),
                      input.get(),
                      output.get(),
                      error.get(),
                      writeEnd.get(),
                      child::descriptorLimit(),
                      static_cast<long long>(request.timeLimit.count()) * 1000,
                      request.memoryBytes,
                      request.fileBytes};
    const pid_t parent = ::getpid();
    const pid_t keeper = child::forkBlocked([&] { keep(start, parent); });
    if (keeper < 0) {
        result.reason = withReason("fork", errno);
        return result;
    }
    writeEnd.reset();
    input.reset();
    output.reset();

    Report report{};
    std::size_t got = 0;
    bool toldToStop = false;
    for (;;) {
        pollfd fds[2] = {{readEnd.get(), POLLIN, 0}, {request.cancelFd, POLLIN, 0}};
        const nfds_t count = request.cancelFd >= 0 && !toldToStop ? 2 : 1;
        if (::poll(fds, count, -1) < 0 && errno != EINTR) break;
        if (count == 2 && (fds[1].revents & POLLIN)) {
            ::kill(keeper, SIGTERM);  // our own unreaped child: the pid is still its
            toldToStop = true;
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::read(readEnd.get(), reinterpret_cast<char*>(&report) + got, sizeof report - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
            if (got == sizeof report) break;
        }
    }
    int keeperStatus = 0;
    while (::waitpid(keeper, &keeperStatus, 0) < 0 && errno == EINTR) {}
    if (got != sizeof report) {
        result.reason = "процесс, следивший за программой, завершился без отчёта";
        return result;
    }
    result.end = static_cast<ConfinedEnd>(report.end);
    result.time = std::chrono::microseconds(report.micros);
    result.leftovers = report.leftovers;
    if (result.end == ConfinedEnd::Exited) {
        if (WIFEXITED(report.status)) {
            result.exitCode = WEXITSTATUS(report.status);
        } else if (WIFSIGNALED(report.status)) {
            result.end = ConfinedEnd::Signalled;
            result.signal = WTERMSIG(report.status);
        }
    }
    return result;
}

}  // namespace vemra
