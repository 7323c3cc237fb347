// Running a program under a time, memory and file-size limit, with nothing it starts left alive afterwards.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vemra {

struct ConfinedRequest {
    std::string program;                        // the executable, run directly (argv[0] is this path)
    std::string workDir;                        // its current directory
    std::string stdinFile;                      // opened read-only as standard input
    std::string stdoutFile;                     // created anew (never an existing file) for standard output
    std::chrono::milliseconds timeLimit{2000};  // wall time
    std::uint64_t memoryBytes = 0;              // address space; 0: no limit
    std::uint64_t fileBytes = 0;                // largest file it may write, standard output included; 0: no limit
    int cancelFd = -1;                          // readable: stop the run
};

enum class ConfinedEnd {
    Exited,      // ended by itself; exitCode holds its code
    Signalled,   // a signal ended it; signal holds the number
    TimedOut,    // still running at the time limit: killed
    Cancelled,   // the cancel descriptor became readable: killed
    NotStarted,  // a file could not be opened, or no process could be made
};

struct ConfinedResult {
    ConfinedEnd end = ConfinedEnd::NotStarted;
    int exitCode = -1;
    int signal = 0;
    std::chrono::microseconds time{0};  // from the start to its end (or to the kill)
    int leftovers = 0;                  // processes it left behind, killed after it ended
    std::string reason;                 // for NotStarted: what failed, with the system's reason
};

// Runs `request.program` and waits for it on the calling thread (meant for a
// worker thread). Standard error goes to /dev/null.
//
// No process the program starts can outlive the run, whatever it does. The
// run goes through a small keeper process, forked from here, that makes itself
// a child subreaper (PR_SET_CHILD_SUBREAPER) and then starts the program as
// the leader of a process group of its own. A descendant that leaves the
// group (setsid, setpgid) and is orphaned is handed to the keeper rather than
// to init. When the program ends, at the time limit, or on a cancel (the
// keeper takes SIGTERM as one), the keeper kills the program's group, then
// kills and reaps every child it still has, again and again, until none is
// left, and only then reports and ends. Its children are listed from
// /proc/<pid>/task/<pid>/children, or, where the kernel does not offer that
// file, by scanning /proc for processes whose parent it is. SIGKILL is used
// throughout: a program that ignores SIGTERM is stopped all the same. The
// keeper dies with its parent thread (PR_SET_PDEATHSIG), taking that as a
// cancel, so even an editor that is killed leaves no program running.
//
// The program itself gets the limits as resource limits (RLIMIT_AS,
// RLIMIT_FSIZE, no core file), cannot gain rights by executing a set-user-id
// program (PR_SET_NO_NEW_PRIVS), and has every signal at its default action.
ConfinedResult runConfined(const ConfinedRequest& request);

}  // namespace vemra
