// Running a system tool from a test and collecting what it printed.
#pragma once

#include <glib.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/ToolBin.h"

namespace vemra::test {

// What a finished program left behind.
struct ProgramResult {
    int status = -1;  // exit code; -1 when it could not be started or did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs a system program (argv[0] is looked up with systemProgram()) with no
// shell in between, and waits for it. Standard input is /dev/null.
inline ProgramResult runProgram(std::vector<std::string> argv) {
    ProgramResult result;
    const std::string file = systemProgram(argv.at(0));
    if (file.empty()) {
        result.err = argv[0] + " is not installed";
        return result;
    }
    argv[0] = file;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint wait = 0;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, args.data(), nullptr, GSpawnFlags(0), nullptr, nullptr, &out, &err, &wait, &error)) {
        result.err = error->message;
        g_error_free(error);
        return result;
    }
    result.out = out ? out : "";
    result.err = err ? err : "";
    g_free(out);
    g_free(err);
    if (WIFEXITED(wait)) result.status = WEXITSTATUS(wait);
    return result;
}

}  // namespace vemra::test
