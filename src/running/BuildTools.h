// The programs a build step needs (fpc, strip, upx): where each is looked for, and one message naming what is missing.
#pragma once

#include <string>

#include "system/Error.h"
#include "system/Session.h"

namespace vemra::running {

// A program a build step needs is not there; the message names each missing
// one and where it was looked for. Raised before anything is saved or started,
// so a pupil never gets a terminal that only says "command not found".
class MissingProgramError : public Error {
public:
    using Error::Error;
};

// A compiler, strip or the pupil's program that another user could have
// placed or changed, which is never started. Like a missing program, it is
// always said, whichever way the command came.
class RefusedProgramError : public ProcessError {
public:
    using ProcessError::ProcessError;
};

// Which way the programs are started: the direct commands take fpc and strip
// from the compiler folder when one is set, the scripts always from PATH.
enum class BuildWay { Direct, Script };

// Empty when fpc (and strip when `strip`, upx when `compress`) can be found
// the way `way` will start them; otherwise the one Russian message for all
// that are missing. PATH is this process's, which the terminals inherit.
std::string missingProgramsMessage(const Session& S, BuildWay way, bool strip, bool compress);

// Throws MissingProgramError with that message when it is not empty.
void requirePrograms(const Session& S, BuildWay way, bool strip, bool compress);

// The compiler folder as written in fpc.ini: a value in double or single
// quotes ("/opt/my fpc", which teachers write for folders with blanks) is
// the folder without them.
std::string compilerFolderFromIni(const std::string& value);

}  // namespace vemra::running
