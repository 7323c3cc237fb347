// Where the program's own files (settings, word list, first.pas, launcher) are read and written.
#pragma once

#include <string>
#include <vector>

namespace vemra {

struct Session;

// A program folder that is the user's own (a single-user copy, a developer's
// build, a stick) holds every file, as it always has. A shared one (an
// install other users run too) is only read: what the user writes goes to
// the user's own folders, and the user's files are read before the program
// folder's, which hold the teacher's defaults.
class ProgramFiles {
public:
    enum class Kind {
        Settings,  // fpc.ini, key_pas.ini: $XDG_CONFIG_HOME/vemra/
        Data,      // first.pas, the launcher: $XDG_DATA_HOME/vemra/
    };

    ProgramFiles() = default;
    // `programDir` ends with the separator. Whether it is the user's own is
    // decided now: the user owns it, may write it, and nobody else may (or it
    // is not there at all, and writes fail as they always did).
    explicit ProgramFiles(std::string programDir);
    // The program folder of the running session: the folder of PR_PATH.
    static ProgramFiles of(const Session& S);

    bool besideProgram() const { return besideProgram_; }
    const std::string& programDir() const { return programDir_; }

    // The user's folder for `kind`, ending with "/"; the program folder when
    // the files stay beside the program.
    std::string folder(Kind kind) const;

    // Where `name` is written. A user folder is made (0700) on the way and
    // refused when another user could change it (InOutError).
    std::string writePath(const std::string& name, Kind kind) const;

    // Where `name` is looked for, in order: the user's own file first.
    std::vector<std::string> readPaths(const std::string& name, Kind kind) const;

    // The first of readPaths() that exists, or "" (links followed).
    std::string existingPath(const std::string& name, Kind kind) const;

private:
    std::string programDir_;
    bool besideProgram_ = true;
};

// A file of the program read by the trust rule: the first of `paths` that
// exists and that only the user or root can change. Each existing file that
// others could change is skipped and named in `ignored`.
struct ProgramFileRead {
    std::string path;  // empty when none was read
    std::string bytes;
    std::vector<std::string> ignored;
};
ProgramFileRead readProgramFile(const std::vector<std::string>& paths);

}  // namespace vemra
