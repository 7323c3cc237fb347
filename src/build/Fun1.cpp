// Compiling, running and the scripts. Every name that comes from outside (file
// and folder names, the compiler's folder) is passed on as one literal word.
#include "build/Fun1.h"

#include "system/CommandLine.h"
#include "system/Paths.h"
#include "system/SafeSave.h"

namespace vemra::build {
namespace {

// Either slash or backslash counts as a separator; a name with neither gives npos, which both
// callers test.
size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// The steps after this use bare names and "./" names, so they work only once the source's folder
// is current.
void enterSourceFolder(const Session& S) { changeDir(directoryPart(S.FULLFILENAME)); }

// Blocks until the command ends, so one Process can serve several steps in turn and each step
// finds the files of the one before.
void runAndWait(Process& p, const std::string& commandLine) {
    p.setCommandLine(commandLine);
    p.execute();
    p.waitOnExit();
}

// The compiler's folder, if any, before a program name.
std::string inCompilerFolder(const Session& S, const char* program) {
    // With FPC_PATH "/opt/fpc" and ST_P "/", "strip" becomes "/opt/fpc/strip"; an empty FPC_PATH
    // leaves the bare name.
    return S.FPC_PATH.empty() ? std::string(program) : S.FPC_PATH + S.ST_P + program;
}

// These are whole shell commands, written into the scripts as lines of their own.
const char* const kRule = "echo \"-------------------------------------------------------\" ";
const char* const kCompiling = "echo \"------------------------Компиляция программы-----------\" ";
const char* const kCompiled = "echo \"------------------------Конец компиляции----------------\"";
const char* const kRunning = "echo \"------------------------Запуск программы----------------\"";
const char* const kEnded = "echo \"------------------------Конец программы-----------------\"";
const char* const kBlank = "echo \" \"";

}  // namespace

std::string sourceName(const std::string& fullFileName) {
    const size_t sep = lastSeparator(fullFileName);
    return sep == std::string::npos ? fullFileName : fullFileName.substr(sep + 1);
}

std::string directoryPart(const std::string& fullFileName) {
    const size_t sep = lastSeparator(fullFileName);
    if (sep == std::string::npos) return {};
    // For "/first.pas" the separator is at 0, and the plain cut below would give an empty name
    // instead of the root folder.
    if (sep == 0 && fullFileName[0] == '/') return "/";
    return fullFileName.substr(0, sep);
}

std::string outputName(const std::string& fullFileName) {
    const std::string source = sourceName(fullFileName);
    // Expects a dot and three letters at the end: "first.pas" has 9 characters and keeps 5,
    // "first". Four characters or fewer give an empty name.
    return source.size() <= 4 ? std::string() : source.substr(0, source.size() - 4);
}

Lines compileRunScript(const Session& S, const std::string& source, const std::string& output, bool strip,
                       bool compress) {
    Lines l{"#!/bin/bash", "", kRule, kCompiling, kBlank};
    // PARAM_COMPIL stays unquoted, so the shell can split it into separate options, while the
    // source name is quoted into one word.
    l.push_back(S.FULL_PATH + "fpc " + S.PARAM_COMPIL + " " + shellLiteral(source));
    l.push_back(kBlank);
    if (strip) l.push_back(S.FULL_PATH + "strip " + shellLiteral(output));
    l.push_back(kBlank);
    if (compress) l.push_back(shellLiteral(S.DIRPRO + "upx") + " " + shellLiteral(output));
    l.insert(l.end(), {kBlank, kCompiled, kBlank, kBlank, kRunning, kBlank});
    // The "./" is needed because the shell does not look for a bare command name in the current
    // folder.
    l.push_back(shellLiteral("./" + output));
    // "read p" waits for Enter, so the program's output can be read before the script ends.
    l.insert(l.end(), {kBlank, kEnded, kBlank, "read p"});
    return l;
}

Lines runScript(const std::string& output) {
    Lines l{"#!/bin/bash", "", kBlank, kRunning, kBlank};
    l.push_back(shellLiteral("./" + output));
    l.insert(l.end(), {kBlank, kEnded, kBlank, "read p"});
    return l;
}

void SAVE_LIN(const Session& S, editor::EditorView& SynEdit1) {
    saveFileSafely(S.FULLFILENAME, SynEdit1.lines().text());
    // Reached only when the write did not throw, so after a failed save the lines are not marked
    // as saved.
    SynEdit1.markAllSaved();
}

void COMPILING_LIN(MainWindowParts& w) {
    const Session& S = w.S;
    enterSourceFolder(S);
    const std::string source = sourceName(S.FULLFILENAME);
    // The compiler reads the file from disk, so the text is saved first; a save that throws ends
    // the command before anything is compiled.
    SAVE_LIN(S, w.SynEdit1);
    gtk_window_set_title(w.window, source.c_str());
    const std::string output = outputName(S.FULLFILENAME);

    const std::string compile = joinWords({inCompilerFolder(S, "fpc"), source});
    w.StatusBar1.setSimpleText(compile);
    runAndWait(w.ProcessUTF8_1, compile);
    // Strip and compress run whatever the compiler did: the editor never
    // learns how it went, the pupil reads it in the terminal.
    if (gtk_toggle_button_get_active(w.CheckBox1)) runAndWait(w.ProcessUTF8_1, joinWords({inCompilerFolder(S, "strip"), output}));
    // upx is taken from the editor's own folder, not the compiler's, and runs after strip has
    // finished with the same file.
    if (gtk_toggle_button_get_active(w.CheckBox2)) runAndWait(w.ProcessUTF8_1, joinWords({S.PR_PATH_DIR + "upx", output}));
}

// Neither saves nor compiles, and does not wait for the program to end. A caller that has just
// started a compile must wait for it first, as SpeedButton7Click does.
void RUN_LIN(MainWindowParts& w) {
    enterSourceFolder(w.S);
    const std::string run = joinWords({"./" + outputName(w.S.FULLFILENAME)});
    w.StatusBar1.setSimpleText(run);
    w.ProcessUTF8_1.setCommandLine(run);
    w.ProcessUTF8_1.execute();
}

void CONSOLE_LIN(MainWindowParts& w) {
    Session& S = w.S;
    enterSourceFolder(S);
    const std::string source = sourceName(S.FULLFILENAME);
    SAVE_LIN(S, w.SynEdit1);
    const std::string output = outputName(S.FULLFILENAME);
    // Must come before the script is built, since compileRunScript puts FULL_PATH in front of fpc
    // and strip.
    S.FULL_PATH.clear();
    saveLinesSafely(S.FILE_CON, compileRunScript(S, source, output, gtk_toggle_button_get_active(w.CheckBox1),
                                                 gtk_toggle_button_get_active(w.CheckBox2)));
}

void CONSOLE_RUN_LIN(MainWindowParts& w) {
    Session& S = w.S;
    enterSourceFolder(S);
    S.FULL_PATH.clear();
    // FILE_CON_RUN is a bare name, so the script lands in the source's folder, where startScript
    // then looks for it.
    saveLinesSafely(S.FILE_CON_RUN, runScript(outputName(S.FULLFILENAME)));
}

void startScript(MainWindowParts& w, bool save) {
    Session& S = w.S;
    const auto& doc = w.SynEdit1.lines();
    // An empty text may be held as no lines or as one empty line; both stop here, before any file
    // is written.
    if (doc.lineCount() == 0 || (doc.lineCount() == 1 && doc.lineText(editor::Line(0)).empty())) return;
    w.ProcessUTF8_1.setCommandLine("");
    w.ProcessUTF8_2.setCommandLine("");
    if (S.OS != "lin") return;
    if (save) SAVE_LIN(S, w.SynEdit1);
    enterSourceFolder(S);
    const std::string output = outputName(S.FULLFILENAME);
    if (save)
        CONSOLE_LIN(w);
    else
        CONSOLE_RUN_LIN(w);
    w.StatusBar1.setSimpleText(output);
    const std::string& script = save ? S.FILE_CON : S.FILE_CON_RUN;
    // Executable for its owner and readable by others, but writable by nobody
    // else: no other user of the machine may change what the pupil runs next.
    runAndWait(w.ProcessUTF8_2, joinWords({"chmod", "755", script}));
    // A folder "/home/a b" gives "/home/a b"/run.sh in quotes up to the slash, so the space does
    // not split the path.
    const std::string start = "\"" + escapeForDoubleQuotes(currentDir()) + "\"/" + script;
    w.StatusBar1.setSimpleText(start);
    // The quotes and escapes in the line are shell syntax, so it has to be read as such and not as
    // plain words.
    w.ProcessUTF8_1.setCommandLine(start, Process::Syntax::Shell);
    w.ProcessUTF8_1.execute();
}

}  // namespace vemra::build
