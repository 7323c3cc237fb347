// Finding the fpc program and the Russian message file that belongs to it.
#pragma once

#include <chrono>
#include <string>

namespace vemra {

// The compiler program: "<compilerFolder>/fpc" when a folder is set (and
// nothing else then, as the build commands use no other), otherwise "fpc"
// along `pathList` (PATH). Empty when there is no executable file there, or
// when another user could change the one in `compilerFolder` (see Trust.h).
std::string findCompiler(const std::string& compilerFolder, const std::string& pathList);

// What the fpc program found by findCompiler() stands for.
struct FpcInstallation {
    // The compiler binary fpc itself would start (ppcx64 and kin), to be run
    // directly: with -s it starts no other program, so killing it ends the
    // whole check, and no orphan is left for init to reap. fpc itself when
    // it does not name an executable one.
    std::string compiler;
    // The UTF-8 Russian message file, or empty when there is none.
    std::string russianMessages;
};

// Asks `fpc` rather than guessing from a version number written here:
// `fpc -PB` names the real compiler binary, whose folder holds "msg/" in
// Debian's layout and in fpc's own installer's; `fpc -iV` gives the version
// for the "lib/fpc/<version>/msg" and "lib/<triplet>/fpc/<version>/msg"
// folders beside the program's prefix. Debian also ships "errorr.msg" in a
// DOS code page; only the UTF-8 "errorru.msg" is taken. Both questions run
// in `workDir` under the deadline and stop when `cancelFd` becomes readable.
FpcInstallation inspectCompiler(const std::string& fpc, const std::string& workDir,
                                std::chrono::steady_clock::time_point deadline, int cancelFd);

}  // namespace vemra
