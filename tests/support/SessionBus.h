// A private D-Bus session bus for one test, which mate-terminal needs and which keeps its windows the test's own.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/ScopedEnvironment.h"
#include "support/ToolBin.h"

namespace vemra::test {

// Runs `dbus-daemon --session` as a child of the test and points
// DBUS_SESSION_BUS_ADDRESS of this process, and so of every program it
// starts, at it. A bus of its own keeps the test's terminals apart from those
// of tests running beside it: mate-terminal hands new windows to a factory
// process found on the session bus, and a factory of another test would take
// them. The daemon is told to end when the test process does, however that
// ends (a crash, a timeout's kill), so no bus outlives its test; normally the
// destructor ends it by its process id and reaps it, and the variable gets
// its old value back.
//
// Identity: not copyable or movable.
class SessionBus {
public:
    SessionBus() {
        const std::string daemon = systemProgram("dbus-daemon");
        if (daemon.empty()) {
            ADD_FAILURE() << "dbus-daemon is not installed";
            return;
        }
        std::string session = "--session";
        std::string nofork = "--nofork";
        std::string print = "--print-address=1";
        std::string file = daemon;
        char* argv[] = {file.data(), session.data(), nofork.data(), print.data(), nullptr};
        GError* error = nullptr;
        // Standard input and error stay as they are; the address comes on a pipe.
        if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, &endWithParent, nullptr, &pid_, nullptr,
                                      &out_, nullptr, &error)) {
            ADD_FAILURE() << "no session bus: " << error->message;
            g_error_free(error);
            pid_ = 0;
            return;
        }
        std::string address;
        char c = 0;
        while (::read(out_, &c, 1) == 1 && c != '\n') address += c;
        if (address.empty()) {
            ADD_FAILURE() << "the session bus told no address";
            return;
        }
        env_.set("DBUS_SESSION_BUS_ADDRESS", address);
        running_ = true;
    }
    ~SessionBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    SessionBus(SessionBus&&) = delete;
    SessionBus& operator=(SessionBus&&) = delete;

    bool running() const { return running_; }

private:
    // Runs in the child between fork and exec.
    static void endWithParent(gpointer) { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }

    ScopedEnvironment env_;
    GPid pid_ = 0;
    int out_ = -1;  // kept open: the daemon may still write to it
    bool running_ = false;
};

}  // namespace vemra::test
