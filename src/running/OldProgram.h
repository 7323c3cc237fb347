// Removing the program an earlier compile left, so that a failed compile leaves nothing to run.
#pragma once

#include <string>

namespace vemra::running {

// Removes `path` when, and only when, it is what a compiler leaves: a regular
// file (a symbolic link is never followed or removed), executable by someone,
// readable, and starting with the ELF magic bytes. A folder, a script, a
// device, a link or any other file the pupil keeps under that name stays.
// Returns whether a file was removed. A file that qualifies but cannot be
// removed throws InOutError with the system's reason: compiling on would
// leave the old program in place to be run as if it were the new one.
bool removeOldProgram(const std::string& path);

}  // namespace vemra::running
