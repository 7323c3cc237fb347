// The main window with the stand-in terminal in place of every real one, and a journal of each terminal started.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildWindowTest.h"
#include "support/TerminalJournal.h"
#include "support/ToolBin.h"

namespace vemra::app {

// The stand-in terminal under the names of both families, on a PATH that
// holds nothing else but the build tools: the chmod step detects "xterm",
// no real terminal can be reached, and every start lands in the journal.
class FakeTerminalTest : public BuildWindowTest {
protected:
    FakeTerminalTest() {
        bin.buildTools().fakeTerminal("mate-terminal").fakeTerminal("xterm");
        env.set("PATH", bin.path());
        env.unset("DESKTOP_SESSION");
        env.set("FAKE_TERMINAL_JOURNAL", journalFile_);
    }

    std::vector<test::TerminalStart> journal() const { return test::readTerminalJournal(journalFile_); }
    // The starts since the last call.
    std::vector<test::TerminalStart> newStarts() {
        auto all = journal();
        std::vector<test::TerminalStart> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    static std::string canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

    test::ToolBin bin{dir.file("bin")};

private:
    std::string journalFile_ = dir.file("journal");
    size_t seen_ = 0;
};

}  // namespace vemra::app
