// The process component: starts a command line inside a new terminal window.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "system/TerminalDetector.h"

namespace vemra {

class ChildWatch;

// Starts commands the way the build routines need them: each command line in a
// new terminal window, never read back. Settings: the command line and the
// terminal program (empty means: detect one). Operations: execute() starts
// and returns as soon as the child exists; waitOnExit() blocks until that
// child, the terminal program, has ended. A start that is to be waited for
// says so (Start::Waited), because some terminals must then be started in a
// form that keeps the window in their own process (see argumentList()).
//
// What execute() does:
//  1. cuts the command line into words (cutWords(), or splitShellWords()
//     for Syntax::Shell); none at all fails with
//     "Cannot execute empty command-line";
//  2. takes the terminal program: xTermProgram() when set and found (as in
//     step 4), otherwise the detector's answer (which may fail with "Could
//     not detect X-Terminal program"; when a set terminal is missing too, it
//     fails with `Executable not found: "<that terminal>"`);
//  3. builds the argument list (argumentList()): the terminal, for a waited
//     start its option against handing off, "-e", then the command in the
//     form that terminal understands;
//  4. finds the program to run, the first element: an existing file of that
//     name (relative to the current directory) is used as it is, otherwise it
//     is looked up along PATH (any existing file: one that cannot be executed
//     is still started, and its child then ends with status 127); not found
//     fails with `Executable not found: "<first element>"`;
//  5. forks and execs it. The child inherits the current directory, the
//     environment and the standard input, output and error; every other
//     descriptor is closed in the child, every signal has its default action
//     and none is blocked. If the exec fails the child ends with status 127.
//     A child that cannot be created fails with "Failed to Fork process".
// Failures are thrown as ProcessError and start nothing.
//
// Words reach the command literally: build command lines with joinWords()
// so that names with blanks, quotes, `$`, `;`, backquotes or line breaks stay
// one argument. A command line written in shell quoting, such as the script
// start `"/home/pupil/my dir"/run.sh`, is set with Syntax::Shell: it is read
// the way a shell would read it (splitShellWords) into literal words, which
// then go to the terminal like any others.
//
// Starting again while an earlier child still runs neither ends nor waits for
// it; the earlier child is still reaped when it ends (see ChildWatch), and so
// is every child whose Process object is gone. The object only ever waits for
// its last child.
//
// Identity: not copyable or movable. Use from one thread.
class Process {
public:
    // How a terminal takes the command after "-e".
    enum class TerminalFamily {
        // xterm, x-terminal-emulator, konsole, aterm, wterm, rxvt, and any
        // terminal not known below: the command's words as separate arguments.
        SeparateWords,
        // mate-terminal, gnome-terminal, xfce4-terminal: "-e" takes ONE string,
        // which the terminal splits with a shell-like parser (no shell runs
        // it) and ignores any further argument.
        OneString,
    };

    // The detector answers for an empty xTermProgram(); it must outlive this object.
    explicit Process(TerminalDetector& detector = TerminalDetector::shared());
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&&) = delete;
    Process& operator=(Process&&) = delete;

    // How the command line is read into words.
    enum class Syntax {
        Words,  // cutWords(): the program's own rules for command lines
        Shell,  // splitShellWords(): POSIX shell quoting, as in "<folder>"/run.sh
    };

    void setCommandLine(std::string commandLine, Syntax syntax = Syntax::Words) {
        commandLine_ = std::move(commandLine);
        syntax_ = syntax;
    }
    const std::string& commandLine() const { return commandLine_; }
    void setXTermProgram(std::string program) { xTermProgram_ = std::move(program); }
    const std::string& xTermProgram() const { return xTermProgram_; }

    // Whether the caller will wait for the terminal (waitOnExit) before going on.
    enum class Start {
        Detached,  // the run and the script start: the pupil's window lives on its own
        Waited,    // the compile, strip, compress and chmod steps
    };

    // Starts the command line in a terminal and returns at once. Throws ProcessError.
    void execute(Start start = Start::Detached);
    // Blocks until the last started child has ended; returns at once when
    // there is none or it has already ended.
    void waitOnExit();
    // True while the last started child runs.
    bool running() const;
    // Exit status of the last started child once it has ended: its exit code,
    // or 128 + the signal number when a signal ended it. -1 while it runs,
    // before any start, or when the status could not be collected.
    int exitStatus() const;
    // Process id of the last started child; 0 before any start.
    pid_t processId() const;

    static TerminalFamily terminalFamily(const std::string& terminal);

    // The option that keeps the terminal's window in the process started, for
    // terminals that otherwise hand a new window to an instance of theirs
    // already running and end at once (so waiting for them would return
    // before the command has run): mate-terminal "--disable-factory",
    // gnome-terminal "--wait", xfce4-terminal "--disable-server". Empty for
    // the xterm family and any other terminal, which stay until the command ends.
    static std::string keepWindowOption(const std::string& terminal);

    // The argument list for `terminal` and the command's words. For a waited
    // start keepWindowOption() comes between the terminal and "-e" when the
    // terminal has one; otherwise:
    //  - OneString family: terminal, "-e", the words each passed through
    //    shellQuote() and joined by single blanks ("fpc first.pas");
    //  - SeparateWords family: terminal, "-e", the words. A command of exactly
    //    one word, though, goes as terminal, "-e", "/bin/sh", "-c",
    //    `exec "$1"`, "sh", word: xterm hands a lone word it cannot execute to
    //    a shell as a command line, so a file name such as `./a;touch x`
    //    would run a second command. As a positional parameter the word is
    //    only ever a program name; the shell runs it without reading it.
    //    (Where /bin/sh is bash, a word starting with "-" is taken as an
    //    option of exec and fails; it still runs nothing else.)
    static std::vector<std::string> argumentList(const std::string& terminal, const std::vector<std::string>& words,
                                                 Start start = Start::Detached);

private:
    // Step 2 of execute().
    std::string chooseTerminal();

    TerminalDetector& detector_;
    std::string commandLine_;
    Syntax syntax_ = Syntax::Words;
    std::string xTermProgram_;
    std::shared_ptr<ChildWatch> child_;  // the last started child; shared with its watcher thread
};

}  // namespace vemra
