// The full fpc build of the program in a scratch folder: compiler found as the build commands find it, messages parsed.
#include "system/ProgramBuild.h"

#include <system_error>

#include "system/CapturedRun.h"
#include "system/FpcInstallation.h"
#include "system/Paths.h"
#include "system/ScratchSource.h"

namespace vemra {

// Compiles the request's text from a scratch copy and reports the result as a status, with
// messages and a program path where there are some. The compiler is inspected first, then run on
// the copy, and its captured output is parsed against the same text.
BuildOutcome buildProgram(const BuildRequest& request, const std::string& scratch, std::chrono::steady_clock::time_point deadline,
                          int cancelFd) {
    BuildOutcome outcome;
    const std::string fpc = findCompiler(request.compilerFolder, request.pathList);
    if (fpc.empty()) {
        outcome.status = BuildStatus::NoCompiler;
        return outcome;
    }
    try {
        const ScratchSource source(scratch, request.text, request.file, request.folder);
        // The deadline is a point in time shared by both steps, so time spent on inspection is
        // taken from the compile.
        const FpcInstallation installation = inspectCompiler(fpc, source.output, deadline, cancelFd);
        std::vector<std::string> args{installation.compiler, "-v0ewrqb"};
        if (!installation.russianMessages.empty()) args.push_back("-Fr" + installation.russianMessages);
        for (auto& option : source.folderOptions()) args.push_back(std::move(option));
        args.push_back(source.files.checkedCopy);
        const RunResult run = runCaptured(installation.compiler, args, source.output, deadline, cancelFd);
        switch (run.end) {
        case RunEnd::Cancelled: outcome.status = BuildStatus::Cancelled; return outcome;
        case RunEnd::TimedOut: outcome.status = BuildStatus::TimedOut; return outcome;
        // The status stays as BuildOutcome initialises it, and no output is parsed.
        case RunEnd::NotStarted: return outcome;
        case RunEnd::Signalled:
        // A compiler ended by a signal still has its output parsed, but the check below makes it
        // Failed.
        case RunEnd::Exited: break;
        }
        outcome.messages = parseCompilerOutput(run.output, source.files, request.text);
        outcome.output = run.output;
        const std::string program = source.programFile();
        // Exit code 0 alone is not enough: the program file must also exist.
        if (run.end == RunEnd::Exited && run.exitCode == 0 && fileExists(program)) {
            outcome.status = BuildStatus::Built;
            outcome.program = program;
        } else {
            outcome.status = BuildStatus::Failed;
        }
    } catch (const std::system_error&) {
        outcome.status = BuildStatus::SystemFailed;
    }
    return outcome;
}

}  // namespace vemra
