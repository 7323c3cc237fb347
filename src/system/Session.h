// The session state shared by every window and routine for the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace vemra {

// One object per run, created before the main window and reached by
// reference from every window and build routine; tests build fresh ones.
// Members keep the names the rest of the program uses for them.
struct Session {
    std::string OS;            // "lin": the build commands act only then
    std::string VERS;          // version text shown in the toolbar and the About window
    std::string ST_P;          // path separator
    std::string FILE_CON;      // name of the compile-and-run script
    std::string FILE_CON_RUN;  // name of the run script
    std::string PR_PATH;       // absolute path of the running program
    std::string PR_PATH_DIR;   // its directory, ending with the separator
    std::string DIRPRO;        // its directory without separator, then ST_P
    std::string FULLFILENAME;  // the current source file, empty when none is named yet
    std::string FPC_PATH;      // directory of the compiler; empty means search PATH
    std::string PGUI;          // "-WG" or empty; stored and shown only
    std::string PARAM_COMPIL;  // extra compiler parameters of the script's compiler line
    std::string FULL_PATH;     // prefix of the script's compiler and strip lines
    int32_t RB_CP866 = 1;      // output code-page flags: 1 chosen, 0 not
    int32_t RB_CP1251 = 0;
    int32_t RB_UTF8 = 0;
    int32_t LIVE_CHECK = 1;  // 0 turns the background compiler check off
};

}  // namespace vemra
