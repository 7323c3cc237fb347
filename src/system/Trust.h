// Which files another user could have written: those are never allowed to decide what runs or where we write.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace vemra {

// True when only the user (or root) can change what `st` describes: its owner
// is the user or root, and neither its group nor others may write it. A
// group-writable file is still the user's alone when the group is the user's
// own private group (Debian's umask 002 gives such files).
bool onlyUserCanChange(const struct stat& st);

// The same for a folder, where a sticky bit (as on /tmp) keeps others from
// replacing what the user put there.
bool onlyUserCanReplaceIn(const struct stat& folder);

// A file read only when only the user or root can change it.
struct TrustedRead {
    enum class Result { Missing, Untrusted, Read };
    Result result = Result::Missing;
    std::string bytes;
};

// Reads `path` when it exists and passes onlyUserCanChange, judged on the very
// file that was opened (a link is followed and its target judged). A file that
// exists but cannot be read throws FileReadError, as readFileBytes does.
TrustedRead readTrustedFile(const std::string& path);

// Whether a program at `path` (after links) and the folder it lies in may be
// run: both changeable only by the user or root. Empty when it may; otherwise
// why not, for a message.
std::optional<std::string> untrustedProgram(const std::string& path);

// Throws FileCreateError ("Unable to create file …") when writing `path` would
// go through a symbolic link into a file the user does not own, or through a
// link another user made that leads nowhere yet.
void refuseForeignLink(const std::string& path);

// The status-bar note for a file that was ignored because others may change it.
std::string ignoredFileNote(const std::string& path);

}  // namespace vemra
