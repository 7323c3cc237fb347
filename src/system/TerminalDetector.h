// Choosing a terminal program when none is configured, remembering the first one found.
#pragma once

#include <mutex>
#include <string>

namespace vemra {

// Picks the terminal program to open a command in, from the desktop session
// and the programs on PATH:
//  1. DESKTOP_SESSION, lower-cased: containing "kde" tries konsole; equal to
//     "gnome" tries gnome-terminal; equal to "windowmaker" tries aterm, then
//     wterm; equal to "xfce" tries xfce4-terminal.
//  2. If that found nothing: x-terminal-emulator, xterm, aterm, wterm, rxvt,
//     xfce4-terminal, in this order.
// Trying a name means finding an executable file of that name in a directory
// of PATH. The bare name is the answer, not the file's path.
//
// An object remembers the first answer it found and gives it ever after,
// whatever the environment says then; while it has found none, it looks again
// at every call. The program keeps one for all its processes (shared()); tests
// make their own. Identity: not copyable or movable; safe to call from several
// threads.
class TerminalDetector {
public:
    TerminalDetector() = default;
    TerminalDetector(const TerminalDetector&) = delete;
    TerminalDetector& operator=(const TerminalDetector&) = delete;
    TerminalDetector(TerminalDetector&&) = delete;
    TerminalDetector& operator=(TerminalDetector&&) = delete;

    // One detection from the given values, remembering nothing. Throws
    // ProcessError "Could not detect X-Terminal program" when no name is found.
    static std::string detect(const std::string& desktopSession, const std::string& pathList);

    // The remembered terminal, or a new detection (remembered when it succeeds).
    std::string terminal(const std::string& desktopSession, const std::string& pathList);

    // The same, reading DESKTOP_SESSION and PATH from this process's environment.
    std::string terminalFromEnvironment();

    // The instance the program's process components share by default.
    static TerminalDetector& shared();

private:
    std::mutex mutex_;
    std::string remembered_;  // empty until a detection succeeded
};

}  // namespace vemra
