// Terminal detection from the desktop session and PATH.
#include "system/TerminalDetector.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "system/Error.h"
#include "system/PathSearch.h"

namespace vemra {

namespace {

// Picks a terminal program by trying those that suit the desktop session, then a general list,
// taking the first name found executable on the given path list. terminalFromEnvironment supplies
// both inputs from the environment to terminal, which calls detect under a mutex and remembers its
// answer.
std::string firstOnPath(std::initializer_list<const char*> names, const std::string& pathList) {
    for (const char* name : names)
        if (!findInPath(name, pathList, PathMatch::Executable).empty()) return name;
    return {};
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string TerminalDetector::detect(const std::string& desktopSession, const std::string& pathList) {
    const std::string session = lowerAscii(desktopSession);
    std::string found;
    // A substring match, so "kde-plasma" counts; the other sessions must match whole, so
    // "gnome-xorg" goes to the general list.
    if (session.find("kde") != std::string::npos) found = firstOnPath({"konsole"}, pathList);
    else if (session == "gnome") found = firstOnPath({"gnome-terminal"}, pathList);
    else if (session == "windowmaker") found = firstOnPath({"aterm", "wterm"}, pathList);
    else if (session == "xfce") found = firstOnPath({"xfce4-terminal"}, pathList);
    // Also reached when the session is known but its own terminal is not installed.
    if (found.empty())
        found = firstOnPath({"x-terminal-emulator", "xterm", "aterm", "wterm", "rxvt", "xfce4-terminal"}, pathList);
    if (found.empty()) throw ProcessError("Could not detect X-Terminal program");
    return found;
}

std::string TerminalDetector::terminal(const std::string& desktopSession, const std::string& pathList) {
    std::lock_guard lock(mutex_);
    // Later calls get the first answer even with other arguments. If detect throws, nothing is
    // stored and the next call searches again.
    if (remembered_.empty()) remembered_ = detect(desktopSession, pathList);
    return remembered_;
}

std::string TerminalDetector::terminalFromEnvironment() {
    return terminal(environmentValue("DESKTOP_SESSION"), environmentValue("PATH"));
}

TerminalDetector& TerminalDetector::shared() {
    static TerminalDetector instance;
    return instance;
}

}  // namespace vemra
