// Runs a piece of file code as the unprivileged user "nobody" in a forked child, for cases about file rights.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace vemra::test {

// Root may write anything, so rights are tested as "nobody". The child runs
// `action` (file code only: no GTK, which a forked child must not touch) and
// hands back what it threw. Returns nothing when the action succeeded, the
// exception's message when it threw; fails the calling test when the child
// could not drop its rights or died.
inline std::optional<std::string> runAsNobody(const std::function<void()>& action) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) throw std::runtime_error("no user \"nobody\" on this system");
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        auto say = [&](char status, const std::string& text) {
            const std::string out = status + text;
            (void)!::write(pipeFds[1], out.data(), out.size());
            ::_exit(0);
        };
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
            say('D', "could not drop to nobody");
        try {
            action();
        } catch (const std::exception& e) {
            say('E', e.what());
        }
        say('O', "");
    }
    ::close(pipeFds[1]);
    std::string got;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got.empty() || got[0] == 'D') throw std::runtime_error("the child as nobody failed: " + got);
    if (got[0] == 'O') return std::nullopt;
    return got.substr(1);
}

}  // namespace vemra::test
