// Runs part of a test as the user nobody, so that file rights apply as they do for a pupil.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/InChild.h"

namespace vemra::test {

// The suite runs as root, which may read and write anything. `action` runs in
// a child process that has dropped to nobody (no supplementary groups); what
// it threw comes back as the exception's message, empty when it succeeded.
// When the test itself is not root it is unprivileged already and the action
// runs in a child all the same.
inline std::string asNobody(const std::function<void()>& action) {
    return inChild([&] {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() == 0 &&
            (!nobody || ::setgroups(0, nullptr) != 0 || ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
             ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0))
            throw std::runtime_error("could not become nobody");
        action();
    });
}

// The user and group ids of nobody, to hand files to it.
inline uid_t nobodyUid() { return ::getpwnam("nobody")->pw_uid; }
inline gid_t nobodyGid() { return ::getpwnam("nobody")->pw_gid; }

}  // namespace vemra::test
