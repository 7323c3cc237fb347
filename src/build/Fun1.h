// The build, run and save routines: compiling with fpc and running in a terminal, directly or through scripts.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "editor/view/EditorView.h"
#include "system/Process.h"
#include "system/Session.h"
#include "system/TextFile.h"
#include "widgets/StatusBar.h"

namespace vemra::build {

// What the routines read and change of the main window. The routines take no
// arguments of their own: they act on the session and these controls.
struct MainWindowParts {
    Session& S;
    editor::EditorView& SynEdit1;
    widgets::StatusBar& StatusBar1;
    GtkToggleButton* CheckBox1;  // checked: strip the compiled program
    GtkToggleButton* CheckBox2;  // checked: compress it with upx
    GtkWindow* window;           // its caption shows the source name after a compile
    Process& ProcessUTF8_1;      // every compile, run and script start
    Process& ProcessUTF8_2;      // the chmod of the scripts, in a detected terminal
};

// Names derived from FULLFILENAME. Both "/" and "\" end the folder part.
std::string sourceName(const std::string& fullFileName);
// The folder part without its separator; a file in the root keeps "/"; empty without a folder.
std::string directoryPart(const std::string& fullFileName);
// The source name less its last four bytes (the ".pas"); empty for four bytes or fewer.
std::string outputName(const std::string& fullFileName);

// The scripts' lines, for the source and output names and the two check boxes.
Lines compileRunScript(const Session& S, const std::string& source, const std::string& output, bool strip,
                       bool compress);
Lines runScript(const std::string& output);

// Writes the editor's lines to FULLFILENAME, each followed by LF, then marks
// every line as saved. A failure leaves the file on disk as it was (see
// saveFileSafely) and is passed on with the system's reason.
void SAVE_LIN(const Session& S, editor::EditorView& SynEdit1);

// Saves, then compiles with fpc in a terminal and waits; strips and
// compresses when the check boxes say so, waiting for each.
void COMPILING_LIN(MainWindowParts& w);
// Starts the compiled program in a terminal, without waiting.
void RUN_LIN(MainWindowParts& w);
// Saves and writes compile_run.sh into the source file's folder.
void CONSOLE_LIN(MainWindowParts& w);
// Writes run.sh into the source file's folder, without saving.
void CONSOLE_RUN_LIN(MainWindowParts& w);

// The script handlers' common course: write the script, make it executable
// in a terminal (waiting), then start it in a new terminal. `save` saves the
// editor text first (compile_run.sh); run.sh does not.
void startScript(MainWindowParts& w, bool save);

}  // namespace vemra::build
