// The launcher file: a desktop entry beside the program that starts it, written once.
#pragma once

#include <string>

#include "system/Session.h"
#include "system/TextFile.h"

namespace vemra::app {

// The file's name, in the program's directory.
inline constexpr const char* kLauncherName = "Vemra_lin.desktop";

// The entry's lines for a program whose directory is `dir` (ending with the
// separator). An ordinary directory goes into them as it is.
Lines launcherLines(const std::string& dir);

// `text` as one argument of an Exec= value: quoted only when it holds a
// character the desktop entry format reserves, and with "%" doubled so it is
// never taken for a field code.
std::string execArgument(const std::string& text);

// The Exec= value that starts `program`: its path as one argument, behind
// "env" when the path holds "%" (see Launcher.cpp).
std::string execLine(const std::string& program);

// Writes the launcher beside the program unless a file of that name is there
// already, and leaves the current directory at the program's directory. A
// program folder whose name is not UTF-8 is refused with Error before
// anything is written.
// Throws InOutError when that directory cannot be entered, FileCreateError or
// FileWriteError when the file cannot be written (then no file is left).
void createLauncher(const Session& S);

}  // namespace vemra::app
