// Runs part of a test as the user nobody, so that file rights apply as they do for a pupil.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace vemra::test {

// The suite runs as root, which may read and write anything. `action` runs in
// a child process that has dropped to nobody (no supplementary groups); what
// it threw comes back as the exception's message, empty when it succeeded.
// When the test itself is not root it is unprivileged already and the action
// runs in a child all the same.
inline std::string asNobody(const std::function<void()>& action) {
    int out[2];
    if (::pipe(out) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(out[0]);
        std::string result;
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() == 0 &&
            (!nobody || ::setgroups(0, nullptr) != 0 || ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
             ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)) {
            result = "could not become nobody";
        } else {
            try {
                action();
            } catch (const std::exception& e) {
                result = e.what();
                if (result.empty()) result = "exception";
            } catch (...) {
                result = "exception";
            }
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

// The user and group ids of nobody, to hand files to it.
inline uid_t nobodyUid() { return ::getpwnam("nobody")->pw_uid; }
inline gid_t nobodyGid() { return ::getpwnam("nobody")->pw_gid; }

}  // namespace vemra::test
