// Choosing a terminal from the desktop session and the programs found along PATH.
#include "system/TerminalDetector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

// A directory of stand-in programs, given to the detector as PATH.
class StandIns {
public:
    // The execute bits matter as much as the names: a file without them is passed over, as
    // OnlyExecutableFilesCount shows.
    explicit StandIns(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            dir_.write(name, "#!/bin/sh\n");
            fs::permissions(dir_.file(name), fs::perms::owner_all);
        }
    }
    // The list holds three entries: a folder that does not exist, an empty entry between the two
    // colons, and the real folder last. A search that stopped at the first bad entry would find
    // nothing in any row.
    std::string path() const { return "/nonexistent-dir::" + dir_.path().string(); }
    const test::TempDir& dir() const { return dir_; }

private:
    test::TempDir dir_;
};

// Puts a found name and a failure into one string, so a single table can expect either. Only
// ProcessError is turned into text; another exception type still fails the test.
std::string detectionMessage(const std::string& session, const std::string& path) {
    try {
        return TerminalDetector::detect(session, path);
    } catch (const ProcessError& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(TerminalDetector, SessionFirstThenTheFallbackOrder) {
    const std::vector<std::string> everything = {"konsole",        "gnome-terminal",      "aterm", "wterm",
                                                 "xfce4-terminal", "x-terminal-emulator", "xterm", "rxvt"};
    // The rows pin these rules. "kde" counts anywhere in the session name, "gnome" only as the
    // whole name, both in any case. The general fallback runs x-terminal-emulator, xterm, aterm,
    // wterm, rxvt, xfce4-terminal. konsole and gnome-terminal are not in it, so a kde session with
    // only gnome-terminal present is an error.
    struct Case {
        std::string session;
        std::vector<std::string> present;
        std::string expected;
    } cases[] = {
        {"kde", everything, "konsole"},
        {"KDE-plasma", everything, "konsole"},
        {"plasma-kde5", everything, "konsole"},
        {"kde", {"xterm"}, "xterm"},
        {"gnome", everything, "gnome-terminal"},
        {"GNOME", everything, "gnome-terminal"},
        {"gnome-classic", everything, "x-terminal-emulator"},  // only "gnome" itself names the session
        {"windowmaker", everything, "aterm"},
        {"WindowMaker", {"wterm", "x-terminal-emulator"}, "wterm"},
        {"xfce", everything, "xfce4-terminal"},
        {"xfce", {"xterm", "rxvt"}, "xterm"},
        {"xfce4", {"xterm", "xfce4-terminal"}, "xterm"},
        {"unknown", everything, "x-terminal-emulator"},
        {"", {"xterm", "aterm", "wterm"}, "xterm"},
        {"", {"aterm", "wterm"}, "aterm"},
        {"", {"wterm", "rxvt"}, "wterm"},
        {"", {"rxvt", "xfce4-terminal"}, "rxvt"},
        {"", {"xfce4-terminal", "konsole"}, "xfce4-terminal"},
        {"kde", {"gnome-terminal"}, "error: Could not detect X-Terminal program"},
        {"gnome", {}, "error: Could not detect X-Terminal program"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so programs of an earlier row cannot be found.
        StandIns standIns(c.present);
        EXPECT_EQ(detectionMessage(c.session, standIns.path()), c.expected) << "session [" << c.session << "]";
    }
}

TEST(TerminalDetector, OnlyExecutableFilesCount) {
    test::TempDir dir;
    dir.write("konsole", "#!/bin/sh\n");
    // konsole would be the first choice for kde, so the result shows that a file without execute
    // bits was skipped.
    fs::permissions(dir.file("konsole"), fs::perms::owner_read | fs::perms::owner_write);
    // A folder usually has execute bits too, so testing those alone would take this one for a
    // program, ahead of xterm.
    fs::create_directory(dir.file("x-terminal-emulator"));
    dir.write("xterm", "#!/bin/sh\n");
    fs::permissions(dir.file("xterm"), fs::perms::owner_all);
    EXPECT_EQ(TerminalDetector::detect("kde", dir.path().string()), "xterm");
    EXPECT_EQ(detectionMessage("kde", ""), "error: Could not detect X-Terminal program");
}

TEST(TerminalDetector, RemembersTheFirstTerminalFoundAndKeepsLookingUntilThen) {
    TerminalDetector detector;
    StandIns none({});
    StandIns xterm({"xterm"});
    StandIns konsole({"konsole"});
    // The failure must not be remembered, or the next call could not find xterm.
    EXPECT_THROW(detector.terminal("kde", none.path()), ProcessError);
    EXPECT_EQ(detector.terminal("kde", xterm.path()), "xterm");
    // konsole would win a new search in a kde session; xterm here means the stored answer was
    // used.
    EXPECT_EQ(detector.terminal("kde", konsole.path()), "xterm");
    EXPECT_EQ(detector.terminal("kde", none.path()), "xterm");
}

}  // namespace
}  // namespace vemra
