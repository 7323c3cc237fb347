// A private temporary folder that is removed with everything in it when its owner goes.
#pragma once

#include <string>

namespace vemra {

// Creates "<root>/<prefix>XXXXXX" with mode 0700 (mkdtemp), so no other user
// can read what is put there or plant files in it. The destructor removes the
// folder and its contents; symbolic links inside are removed as links, never
// followed, so a link to a folder the folder does not own leaves that folder
// alone.
//
// Identity: not copyable or movable.
class ScratchFolder {
public:
    // Throws InOutError naming the root and the system's reason.
    ScratchFolder(const std::string& root, const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder(ScratchFolder&&) = delete;
    ScratchFolder& operator=(ScratchFolder&&) = delete;

    const std::string& path() const { return path_; }

    // The folder for temporary files: $TMPDIR when it is an absolute path of
    // plain characters (letters, digits, "/", ".", "_", "-", "+"), otherwise
    // /tmp. The path is handed to programs such as fpc, which read ";" and "$"
    // in their path options, so an odd one is not worth the risk.
    static std::string defaultRoot();

    // "<prefix><this process's id>-": a prefix that tells whose a folder is,
    // for removeAbandoned.
    static std::string ownedPrefix(const std::string& prefix);
    // Removes the folders "<root>/<prefix><pid>-*" of this user whose process
    // no longer runs: a program killed outright (SIGKILL, a power cut) had no
    // chance to remove its own, and they may hold a copy of a pupil's text.
    // Folders of other users and of living processes stay.
    static void removeAbandoned(const std::string& root, const std::string& prefix);

private:
    std::string path_;
};

}  // namespace vemra
