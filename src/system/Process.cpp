// Starting terminal windows with fork and exec.
#include "system/Process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "system/ChildStart.h"
#include "system/ChildWatch.h"
#include "system/CommandLine.h"
#include "system/Error.h"
#include "system/PathSearch.h"
#include "system/Paths.h"

namespace vemra {

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file `first` names: an existing file as it is, else one along PATH; empty when neither.
std::string findProgramFile(const std::string& first) {
    if (fileExists(first)) return first;
    const char* pathList = std::getenv("PATH");
    return findInPath(first, pathList ? pathList : "", PathMatch::AnyFile);
}

std::string programFile(const std::string& first) {
    std::string found = findProgramFile(first);
    if (found.empty()) throw ProcessError("Executable not found: \"" + first + "\"");
    return found;
}

pid_t forkAndExec(const std::string& file, const std::vector<std::string>& args) {
    // Everything the child needs is made here, before the fork.
    const std::vector<char*> argv = child::argvOf(args);
    char* const* envp = environ;
    const int fdLimit = child::descriptorLimit();
    // The child of a possibly multi-threaded program: only async-signal-safe calls.
    return child::forkBlocked([&] {
        child::resetSignalHandlers();
        child::closeDescriptorsAbove2(fdLimit);
        child::unblockSignals();
        ::execve(file.c_str(), argv.data(), envp);
    });
}

}  // namespace

Process::Process(TerminalDetector& detector) : detector_(detector) {}

// The child is not ended or waited for: its watcher thread reaps it.
Process::~Process() = default;

Process::TerminalFamily Process::terminalFamily(const std::string& terminal) {
    const std::string name = baseName(terminal);
    if (name == "mate-terminal" || name == "gnome-terminal" || name == "xfce4-terminal") return TerminalFamily::OneString;
    return TerminalFamily::SeparateWords;
}

std::string Process::keepWindowOption(const std::string& terminal) {
    const std::string name = baseName(terminal);
    if (name == "mate-terminal") return "--disable-factory";
    if (name == "gnome-terminal") return "--wait";
    if (name == "xfce4-terminal") return "--disable-server";
    return {};
}

std::vector<std::string> Process::argumentList(const std::string& terminal, const std::vector<std::string>& words, Start start) {
    std::vector<std::string> args{terminal};
    // Only where the caller waits: a window that is not waited for may as well
    // join a running instance, which opens it faster.
    if (start == Start::Waited) {
        if (std::string option = keepWindowOption(terminal); !option.empty()) args.push_back(std::move(option));
    }
    args.push_back("-e");
    if (terminalFamily(terminal) == TerminalFamily::OneString) {
        std::string command;
        for (const auto& word : words) {
            if (!command.empty()) command += ' ';
            command += shellQuote(word);
        }
        args.push_back(command);
    } else if (words.size() == 1) {
        args.insert(args.end(), {"/bin/sh", "-c", "exec \"$1\"", "sh", words.front()});
    } else {
        args.insert(args.end(), words.begin(), words.end());
    }
    return args;
}

void Process::execute(Start start) {
    // Either way the words come out literal, so every terminal receives them
    // in its own safe form and no shell ever reads them as a command.
    const auto words = syntax_ == Syntax::Shell ? splitShellWords(commandLine_) : cutWords(commandLine_);
    if (words.empty()) throw ProcessError("Cannot execute empty command-line");
    const std::string terminal = chooseTerminal();
    const auto args = argumentList(terminal, words, start);
    const std::string file = programFile(args.front());

    std::shared_ptr<ChildWatch> watch;
    try {
        watch = ChildWatch::prepare();
    } catch (const std::system_error&) {
        throw ProcessError("Failed to Fork process");
    }
    const pid_t pid = forkAndExec(file, args);
    if (pid < 0) {
        watch->abandon();
        throw ProcessError("Failed to Fork process");
    }
    watch->adopt(pid);
    child_ = std::move(watch);
}

std::string Process::chooseTerminal() {
    if (xTermProgram_.empty()) return detector_.terminalFromEnvironment();
    if (!findProgramFile(xTermProgram_).empty()) return xTermProgram_;
    // A desktop without the terminal set for this component still has some
    // terminal; only when none can be found does the set one's absence count.
    try {
        return detector_.terminalFromEnvironment();
    } catch (const ProcessError&) {
        throw ProcessError("Executable not found: \"" + xTermProgram_ + "\"");
    }
}

void Process::waitOnExit() {
    if (child_) child_->waitStatus();
}

bool Process::running() const { return child_ && !child_->ended(); }

int Process::exitStatus() const {
    if (!child_ || !child_->ended()) return -1;
    const int status = child_->waitStatus();
    if (status < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

pid_t Process::processId() const { return child_ ? child_->pid() : 0; }

}  // namespace vemra
