// Runs part of a test in a child process, so that what it changes about the process (its user, its mounts) ends with it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace vemra::test {

// `action` runs in a forked child; what it threw comes back as the message,
// empty when it succeeded. Checks inside it throw, since a failed gtest
// assertion in the child would never reach the parent.
inline std::string inChild(const std::function<void()>& action) {
    int out[2];
    if (::pipe(out) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(out[0]);
        std::string result;
        try {
            action();
        } catch (const std::exception& e) {
            result = e.what();
            if (result.empty()) result = "exception";
        } catch (...) {
            result = "exception";
        }
        if (::write(out[1], result.data(), result.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buf[512];
    for (ssize_t got; (got = ::read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
    return result;
}

}  // namespace vemra::test
