// Compiling the pupil's program with fpc into a scratch folder, with the compiler's messages read back.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "system/CompilerMessages.h"

namespace vemra {

struct BuildRequest {
    std::string text;            // the program's text
    std::string file;            // the pupil's file it belongs to
    std::string folder;          // the pupil's folder, searched for units and include files
    std::string compilerFolder;  // FPC_PATH; empty: fpc along `pathList`
    std::string pathList;        // PATH as the caller saw it
};

enum class BuildStatus {
    Built,         // `program` is the compiled program
    Failed,        // fpc refused the text: `messages` (or, without any, `output`) says why
    NoCompiler,    // no fpc where the build commands would look
    TimedOut,      // fpc ran past the time limit and was killed
    Cancelled,     // stopped from outside
    SystemFailed,  // no scratch file, no process
};

struct BuildOutcome {
    BuildStatus status = BuildStatus::SystemFailed;
    std::vector<CompilerMessage> messages;  // errors and warnings, in Russian when fpc has its Russian file
    std::string output;                     // what fpc printed, for a failure that names no place
    std::string program;                    // for Built: the program file inside the scratch folder
};

// Compiles `request.text` inside `scratch` (laid out as ScratchSource says),
// running fpc's compiler binary directly with an argument vector, and its
// messages in the form the background check reads (parseCompilerOutput). Nothing is
// written outside `scratch`: never into the pupil's folder, never over the
// pupil's program.
BuildOutcome buildProgram(const BuildRequest& request, const std::string& scratch, std::chrono::steady_clock::time_point deadline,
                          int cancelFd);

}  // namespace vemra
