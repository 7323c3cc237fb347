// The build, run and save routines: compiling with fpc and running in a terminal, directly or through scripts.
#pragma once

#include <string>

#include "editor/core/Document.h"
#include "system/Process.h"
#include "system/Session.h"
#include "system/TextFile.h"

namespace vemra::running {

// The two things the routines show in the main window; the window implements it.
class BuildWindow {
public:
    virtual ~BuildWindow() = default;
    virtual void setStatusText(const std::string& text) = 0;  // the status bar's one panel
    virtual void setCaption(const std::string& text) = 0;     // the window's title
    // Waits until the terminal last started through `p` has ended. `what`
    // names the step waited for ("компиляция"); a window keeps drawing and
    // shows it meanwhile, taking no input. Without a window: a plain wait.
    virtual void waitFor(Process& p, const std::string& what) {
        (void)what;
        p.waitOnExit();
    }
};

// What the routines read and change of the main window, as plain values and
// references: the routines take no arguments of their own beyond these.
struct MainWindowParts {
    Session& S;
    editor::Document& SynEdit1;  // the editor's lines
    BuildWindow& window;
    bool strip;              // "Очистить" was checked: strip the compiled program
    bool compress;           // "Сжать" was checked: compress it with upx
    Process& ProcessUTF8_1;  // every compile, run and script start
    Process& ProcessUTF8_2;  // the chmod of the scripts, in a detected terminal
};

// Names derived from FULLFILENAME. Only "/" separates folders: on Linux a
// backslash is an ordinary character of a file name.
std::string sourceName(const std::string& fullFileName);
// The folder part without its separator; a file in the root keeps "/"; empty without a folder.
std::string directoryPart(const std::string& fullFileName);
// The source name less its last four bytes (the ".pas"); empty for four bytes or fewer.
std::string outputName(const std::string& fullFileName);
// The file fpc writes for the source name: the name less its extension (the
// last "." and what follows). Empty when the name has no extension or nothing
// before it, and for a name holding a backslash, which fpc takes as a folder
// separator in the program's name (so `sub\prog.pas` becomes sub/prog):
// no file is then ever taken for the compiler's output.
std::string compilerOutput(const std::string& sourceName);
// A file name as an argument: a name starting with "-" gets "./" in front, so
// that fpc, strip and upx take it as a file and not as one of their options.
std::string asFileArgument(const std::string& name);

// The scripts' lines, for the source and output names and the two check boxes.
Lines compileRunScript(const Session& S, const std::string& source, const std::string& output, bool strip, bool compress);
Lines runScript(const std::string& output);

// Writes the lines to FULLFILENAME, each followed by LF, then marks every
// line as saved. The installed check (SaveCheck.h) runs first and may stop it. A failure leaves the file on disk as it was (see
// saveFileSafely) and is passed on with the system's reason.
void SAVE_LIN(const Session& S, editor::Document& SynEdit1);

// Whether the editor holds any text (the script commands do nothing without).
bool hasText(const editor::Document& doc);

// Checks that fpc (and strip, upx when asked for) are there, saves, then
// compiles with fpc in a terminal and waits; strips and
// compresses when asked to, waiting for each. The program an earlier compile
// left is removed first (see removeOldProgram), so a failed compile leaves
// nothing to run.
void COMPILING_LIN(MainWindowParts& w);
// Starts the compiled program in a terminal, without waiting.
void RUN_LIN(MainWindowParts& w);
// Saves and writes compile_run.sh into the source file's folder.
void CONSOLE_LIN(MainWindowParts& w);
// Writes run.sh into the source file's folder, without saving.
void CONSOLE_RUN_LIN(MainWindowParts& w);

// The script handlers' common course: write the script, make it executable
// in a terminal (waiting), then start it in a new terminal. `save` saves the
// editor text first and removes the program of an earlier compile
// (compile_run.sh); run.sh does neither.
void startScript(MainWindowParts& w, bool save);

}  // namespace vemra::running
