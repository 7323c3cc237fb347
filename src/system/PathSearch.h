// Finding a program file by name along a PATH-style directory list.
#pragma once

#include <string>

namespace vemra {

// What a file found along the list must be.
enum class PathMatch {
    AnyFile,     // an existing file that is not a directory
    Executable,  // the same, and executable by this process
};

// Looks for `name` in each directory of `pathList` (directories separated by
// ":"), in order, and returns the first match as directory + "/" + name, or an
// empty string. Empty entries are skipped rather than read as the current
// directory: the current directory is the pupil's work directory, and a
// program of the same name there must not stand in for a system one. A name
// holding "/" is a path, not a name, and is never searched.
std::string findInPath(const std::string& name, const std::string& pathList, PathMatch match);

}  // namespace vemra
