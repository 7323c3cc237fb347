// Program files beside the program, or in the user's own folders when the program folder is shared.
#include "system/ProgramFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "system/Paths.h"
#include "system/Session.h"
#include "system/Trust.h"
#include "system/UserFolders.h"

namespace vemra {

// Decides once, at construction, whether the program's files live beside it or in the user's own
// folders; the path methods all branch on that flag and do not look at the folder again. Writing
// creates the user's folder on demand, while reading builds an ordered list of candidates that
// existingPath() tests for presence and readProgramFile() tests for trust.
ProgramFiles::ProgramFiles(std::string programDir) : programDir_(std::move(programDir)) {
    // A folder that has gone is still the one the files belong in: writing
    // there fails with the system's reason, as it always has.
    const char* dir = programDir_.empty() ? "." : programDir_.c_str();
    struct stat st {};
    // The order matters: when stat fails, `st` holds nothing to judge, and the || stops before its
    // owner is read.
    besideProgram_ = ::stat(dir, &st) != 0 || (st.st_uid == ::geteuid() && onlyUserCanChange(st) && ::access(dir, W_OK) == 0);
}

ProgramFiles ProgramFiles::of(const Session& S) { return ProgramFiles(dirWithoutSeparator(S.PR_PATH) + S.ST_P); }

std::string ProgramFiles::folder(Kind kind) const {
    if (besideProgram_) return programDir_;
    const std::string base = kind == Kind::Settings ? configHome() : dataHome();
    return base.empty() ? std::string() : base + "/vemra/";
}

std::string ProgramFiles::writePath(const std::string& name, Kind kind) const {
    if (besideProgram_) return programDir_ + name;
    const std::string dir = folder(kind);
    // The folder is handed over without its last separator: "/home/u/.config/vemra/" goes in as
    // "/home/u/.config/vemra".
    makePrivateFolder(dir.empty() ? dir : dir.substr(0, dir.size() - 1));
    return dir + name;
}

std::vector<std::string> ProgramFiles::readPaths(const std::string& name, Kind kind) const {
    if (besideProgram_) return {programDir_ + name};
    std::vector<std::string> paths;
    if (const std::string own = folder(kind); !own.empty()) paths.push_back(own + name);
    paths.push_back(programDir_ + name);
    return paths;
}

std::string ProgramFiles::existingPath(const std::string& name, Kind kind) const {
    for (const std::string& path : readPaths(name, kind))
        if (fileExists(path)) return path;
    return {};
}

ProgramFileRead readProgramFile(const std::vector<std::string>& paths) {
    ProgramFileRead out;
    for (const std::string& path : paths) {
        TrustedRead read = readTrustedFile(path);
        if (read.result == TrustedRead::Result::Missing) continue;
        if (read.result == TrustedRead::Result::Untrusted) {
            out.ignored.push_back(path);
            continue;
        }
        // The first acceptable file ends the search, so `ignored` names only files that came
        // before it.
        out.path = path;
        out.bytes = std::move(read.bytes);
        return out;
    }
    return out;
}

}  // namespace vemra
