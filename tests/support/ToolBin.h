// A folder of chosen programs for PATH, so a test decides which terminals and tools exist.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vemra::test {

// The system's program `name`, found in the standard folders rather than along
// PATH, because tests change PATH; empty when it is not installed.
inline std::string systemProgram(const std::string& name) {
    for (const char* dir : {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        const std::string candidate = std::string(dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// A folder that holds links to exactly the programs a test lets its
// terminals and scripts find. Put it alone on PATH to take every other
// program away (no terminal at all, no x-terminal-emulator), or in front of
// PATH to override a few names. The folder lives inside the test's scratch
// directory and goes with it.
//
// Identity: not copyable or movable.
class ToolBin {
public:
    explicit ToolBin(std::string dir) : dir_(std::move(dir)) { std::filesystem::create_directories(dir_); }
    ToolBin(const ToolBin&) = delete;
    ToolBin& operator=(const ToolBin&) = delete;
    ToolBin(ToolBin&&) = delete;
    ToolBin& operator=(ToolBin&&) = delete;

    const std::string& path() const { return dir_; }

    // Links each name to the system's program of that name; fails the test
    // when one is not installed.
    ToolBin& system(std::initializer_list<std::string> names) {
        for (const auto& name : names) {
            const std::string target = systemProgram(name);
            EXPECT_FALSE(target.empty()) << name << " is not installed";
            if (!target.empty()) link(name, target);
        }
        return *this;
    }

    // Links `name` to `target`, replacing an earlier link of that name.
    ToolBin& link(const std::string& name, const std::string& target) {
        const std::filesystem::path at = std::filesystem::path(dir_) / name;
        std::filesystem::remove(at);
        std::filesystem::create_symlink(target, at);
        return *this;
    }

    // The stand-in terminal under `name` (xterm, mate-terminal, ...): it
    // behaves like the real terminal of that name without opening a window.
    ToolBin& fakeTerminal(const std::string& name) {
        return link(name, std::string(VEMRA_SOURCE_DIR) + "/tests/support/fake-terminal");
    }

    ToolBin& remove(const std::string& name) {
        std::filesystem::remove(std::filesystem::path(dir_) / name);
        return *this;
    }

    // What a compile and its scripts need: fpc with the linker it calls,
    // strip, chmod and bash; plus touch and id, so that a name that smuggled
    // a command through would really run it and leave its trace.
    ToolBin& buildTools() { return system({"fpc", "ld", "ld.bfd", "strip", "chmod", "bash", "touch", "id"}); }

private:
    std::string dir_;
};

}  // namespace vemra::test
