// Running a program to its end with its output read back, under a deadline and a cancel signal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace vemra {

// How a captured run ended.
enum class RunEnd {
    Exited,      // the program ended by itself; exitCode holds its code
    Signalled,   // a signal ended it (a crash); signal holds the number
    TimedOut,    // the deadline passed; it was killed
    Cancelled,   // the cancel descriptor became readable; it was killed
    NotStarted,  // no pipe, no fork: nothing ran
};

struct RunResult {
    RunEnd end = RunEnd::NotStarted;
    int exitCode = -1;
    int signal = 0;
    // Standard output and standard error as they came, interleaved, cut
    // after the byte limit given to runCaptured().
    std::string output;
};

// Runs `program` with the argument vector `args` (args[0] included) directly,
// never through a shell, in the directory `workDir`, with standard input
// from /dev/null and standard output and error into one pipe, and waits for
// it on the calling thread (meant for a worker thread).
//
// The program leads a process group of its own. When it ends, when the
// deadline passes or when `cancelFd` (>= 0) becomes readable, the whole
// group is killed, so helpers it started (the fpc driver starts the real
// compiler) cannot outlive it, and the program itself is always reaped before
// this returns: no zombie is ever left. The group is killed while the
// program is still unreaped, so its id cannot have been taken by another
// group yet. Called when the deadline has passed or the cancel descriptor
// is readable already, it starts nothing.
RunResult runCaptured(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                      std::chrono::steady_clock::time_point deadline, int cancelFd, std::size_t outputLimit = 1 << 20);

}  // namespace vemra
