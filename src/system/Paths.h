// Paths and the process's current directory.
#pragma once

#include <string>

namespace vemra {

// Absolute path of the running program file (the target of /proc/self/exe).
std::string programPath();

// Everything up to and including the last "/"; empty when there is none.
std::string dirWithSeparator(const std::string& path);

// The same without that last "/"; a lone leading "/" (a file in the root) is kept.
std::string dirWithoutSeparator(const std::string& path);

// True for an existing file (not a directory), following symbolic links; a
// relative name is taken from the current directory.
bool fileExists(const std::string& path);

// True for an existing directory, following symbolic links.
bool dirExists(const std::string& path);

// `path` made absolute against the current directory; an absolute or empty
// path comes back as it is. Nothing is resolved or tidied, so links and ".."
// mean what they meant to the user. Throws InOutError when the current
// directory cannot be told.
std::string absolutePath(const std::string& path);

// Makes dir the current directory; an empty name changes nothing. Throws
// InOutError naming the directory and the system's reason.
void changeDir(const std::string& dir);

// The current directory, or InOutError when it cannot be told (it was removed).
std::string currentDir();

}  // namespace vemra
