// Compiling, running and the scripts. Every name that comes from outside (file
// and folder names, the compiler's folder) is passed on as one literal word.
#include "running/BuildRoutines.h"

#include "running/BuildTools.h"
#include "running/OldProgram.h"
#include "running/SaveCheck.h"
#include "system/CommandLine.h"
#include "system/Paths.h"
#include "system/Error.h"
#include "system/SafeSave.h"
#include "system/Trust.h"

namespace vemra::running {
namespace {

size_t lastSeparator(const std::string& path) { return path.rfind('/'); }

void enterSourceFolder(const Session& S) { changeDir(directoryPart(S.FULLFILENAME)); }

void refuseUntrusted(const std::string& program) {
    if (const auto why = untrustedProgram(program)) throw RefusedProgramError("Программа не запущена: " + *why);
}

void runAndWait(MainWindowParts& w, Process& p, const std::string& commandLine, const std::string& what) {
    p.setCommandLine(commandLine);
    p.execute(Process::Start::Waited);
    w.window.waitFor(p, what);
}

// Whatever the compile of this source would overwrite, if it is an earlier
// compile's program: after a failed compile the pupil must not run old code.
void removeProgramOf(const Session& S) { removeOldProgram(compilerOutput(sourceName(S.FULLFILENAME))); }

// The compiler's folder, if any, before a program name. A program there that
// another user could swap is refused before anything starts.
std::string inCompilerFolder(const Session& S, const char* program) {
    if (S.FPC_PATH.empty()) return program;
    std::string path = S.FPC_PATH + S.ST_P + program;
    refuseUntrusted(path);
    return path;
}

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
    if (sep == 0 && fullFileName[0] == '/') return "/";
    return fullFileName.substr(0, sep);
}

std::string outputName(const std::string& fullFileName) {
    const std::string source = sourceName(fullFileName);
    return source.size() <= 4 ? std::string() : source.substr(0, source.size() - 4);
}

std::string compilerOutput(const std::string& sourceName) {
    // fpc itself reads a backslash in the names it writes as a separator, so
    // such a source's program lands elsewhere and nothing here is its output.
    if (sourceName.find('\\') != std::string::npos) return {};
    const size_t dot = sourceName.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : sourceName.substr(0, dot);
}

std::string asFileArgument(const std::string& name) { return name.starts_with('-') ? "./" + name : name; }

Lines compileRunScript(const Session& S, const std::string& source, const std::string& output, bool strip, bool compress) {
    Lines l{"#!/bin/bash", "", kRule, kCompiling, kBlank};
    l.push_back(S.FULL_PATH + "fpc " + S.PARAM_COMPIL + " " + shellLiteral(asFileArgument(source)));
    l.push_back(kBlank);
    if (strip) l.push_back(S.FULL_PATH + "strip " + shellLiteral(asFileArgument(output)));
    l.push_back(kBlank);
    if (compress) l.push_back(shellLiteral(S.DIRPRO + "upx") + " " + shellLiteral(asFileArgument(output)));
    l.insert(l.end(), {kBlank, kCompiled, kBlank, kBlank, kRunning, kBlank});
    l.push_back(shellLiteral("./" + output));
    l.insert(l.end(), {kBlank, kEnded, kBlank, "read p"});
    return l;
}

Lines runScript(const std::string& output) {
    Lines l{"#!/bin/bash", "", kBlank, kRunning, kBlank};
    l.push_back(shellLiteral("./" + output));
    l.insert(l.end(), {kBlank, kEnded, kBlank, "read p"});
    return l;
}

void SAVE_LIN(const Session& S, editor::Document& SynEdit1) {
    checkBeforeSave(S.FULLFILENAME, SynEdit1);
    saveFileSafely(S.FULLFILENAME, SynEdit1.text());
    SynEdit1.markAllSaved();
}

bool hasText(const editor::Document& doc) {
    return doc.lineCount() > 1 || (doc.lineCount() == 1 && !doc.lineText(editor::Line(0)).empty());
}

void COMPILING_LIN(MainWindowParts& w) {
    const Session& S = w.S;
    enterSourceFolder(S);
    // Before the save: a command that cannot run changes nothing at all.
    requirePrograms(S, BuildWay::Direct, w.strip, w.compress);
    const std::string source = sourceName(S.FULLFILENAME);
    const std::string fpc = inCompilerFolder(S, "fpc");
    const std::string strip = w.strip ? inCompilerFolder(S, "strip") : std::string();
    SAVE_LIN(S, w.SynEdit1);
    removeProgramOf(S);
    w.window.setCaption(source);
    const std::string output = asFileArgument(outputName(S.FULLFILENAME));

    const std::string compile = joinWords({fpc, asFileArgument(source)});
    w.window.setStatusText(compile);
    runAndWait(w, w.ProcessUTF8_1, compile, "компиляция");
    // Strip and compress run whatever the compiler did: the editor never
    // learns how it went, the pupil reads it in the terminal.
    if (w.strip) runAndWait(w, w.ProcessUTF8_1, joinWords({strip, output}), "очистка");
    if (w.compress) runAndWait(w, w.ProcessUTF8_1, joinWords({S.PR_PATH_DIR + "upx", output}), "сжатие");
    // The window showed what it waited for; the compile line comes back.
    w.window.setStatusText(compile);
}

void RUN_LIN(MainWindowParts& w) {
    enterSourceFolder(w.S);
    // A program someone else put or could swap beside the source is not the pupil's.
    refuseUntrusted(currentDir() + "/" + outputName(w.S.FULLFILENAME));
    const std::string run = joinWords({"./" + outputName(w.S.FULLFILENAME)});
    w.window.setStatusText(run);
    w.ProcessUTF8_1.setCommandLine(run);
    w.ProcessUTF8_1.execute();
}

void CONSOLE_LIN(MainWindowParts& w) {
    Session& S = w.S;
    enterSourceFolder(S);
    const std::string source = sourceName(S.FULLFILENAME);
    SAVE_LIN(S, w.SynEdit1);
    const std::string output = outputName(S.FULLFILENAME);
    S.FULL_PATH.clear();
    saveProgramLinesSafely(S.FILE_CON, compileRunScript(S, source, output, w.strip, w.compress));
}

void CONSOLE_RUN_LIN(MainWindowParts& w) {
    Session& S = w.S;
    enterSourceFolder(S);
    S.FULL_PATH.clear();
    refuseUntrusted(currentDir() + "/" + outputName(S.FULLFILENAME));
    saveProgramLinesSafely(S.FILE_CON_RUN, runScript(outputName(S.FULLFILENAME)));
}

void startScript(MainWindowParts& w, bool save) {
    Session& S = w.S;
    if (!hasText(w.SynEdit1)) return;
    w.ProcessUTF8_1.setCommandLine("");
    w.ProcessUTF8_2.setCommandLine("");
    if (S.OS != "lin") return;
    if (save) {
        requirePrograms(S, BuildWay::Script, w.strip, w.compress);
        SAVE_LIN(S, w.SynEdit1);
    }
    enterSourceFolder(S);
    const std::string output = outputName(S.FULLFILENAME);
    if (save) {
        CONSOLE_LIN(w);
        removeProgramOf(S);  // the script runs the program whether or not the compile worked
    } else {
        CONSOLE_RUN_LIN(w);
    }
    w.window.setStatusText(output);
    const std::string& script = save ? S.FILE_CON : S.FILE_CON_RUN;
    // Executable for its owner and readable by others, but writable by nobody
    // else: no other user of the machine may change what the pupil runs next.
    runAndWait(w, w.ProcessUTF8_2, joinWords({"chmod", "755", script}), "chmod");
    w.window.setStatusText(output);
    const std::string start = "\"" + escapeForDoubleQuotes(currentDir()) + "\"/" + script;
    w.window.setStatusText(start);
    w.ProcessUTF8_1.setCommandLine(start, Process::Syntax::Shell);
    w.ProcessUTF8_1.execute();
}

}  // namespace vemra::running
