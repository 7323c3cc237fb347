// Environment variables changed for one test and put back as they were when the test ends.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace vemra::test {

// Every variable set or unset through this object gets its earlier value (or
// its absence) back on destruction. Programs the test starts inherit the
// changed environment, which is the point: PATH decides which terminals and
// tools exist for them. Header-only, like the rest of the build-test support,
// so the support library's source list stays as it is.
//
// Identity: not copyable or movable.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ScopedEnvironment(ScopedEnvironment&&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment&&) = delete;

    void set(const std::string& name, const std::string& value) {
        remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        ::unsetenv(name.c_str());
    }

private:
    // Only the first change of a variable records what to go back to.
    void remember(const std::string& name) {
        if (saved_.count(name)) return;
        const char* value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace vemra::test
