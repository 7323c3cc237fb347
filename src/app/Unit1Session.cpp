// The main window's start-up and session handlers: FormCreate, OpenFile, rbshow, activation, destruction.
#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "app/Unit1.h"
#include "running/BuildTools.h"
#include "app/Version.h"
#include "system/IniFile.h"
#include "system/Paths.h"
#include "system/RecoveryCopy.h"
#include "system/Trust.h"
#include "widgets/ErrorReport.h"
#include "widgets/GHandle.h"
#include "widgets/MessageBox.h"

namespace vemra::app {

namespace {
constexpr const char* kVersion = "  [Версия " VEMRA_VERSION "]  ";
}

void TForm1::FormCreate() {
    S.RB_CP866 = 1;
    S.RB_CP1251 = 0;
    S.RB_UTF8 = 0;

    S.VERS = kVersion;
    widgets::GMallocPtr<gchar> markup(
        g_markup_printf_escaped("<span foreground=\"blue\" weight=\"bold\" size=\"9216\">%s</span>", S.VERS.c_str()));
    gtk_label_set_markup(GTK_LABEL(widget("Label2")), markup.get());

    S.OS = "lin";
    S.FILE_CON = "compile_run.sh";
    S.FILE_CON_RUN = "run.sh";
    S.PGUI.clear();
    S.PARAM_COMPIL.clear();
    S.ST_P = "/";

    // Opening the file named on the command line: whatever goes wrong here
    // (no argument, a missing or unreadable file, a folder that cannot be
    // entered) is dropped without a message and start-up goes on.
    try {
        S.PR_PATH = startUp_.programPath();
        S.PR_PATH_DIR = dirWithSeparator(S.PR_PATH);
        S.DIRPRO = dirWithoutSeparator(S.PR_PATH) + S.ST_P;
        // Start-up leaves the folder it was started in, and saves and builds
        // must still find the file the pupil named there.
        const std::string name = absolutePath(startUp_.argument);
        // A name that names nothing yet is kept, so the first save creates
        // it; a file that exists but cannot be read is not adopted, or that
        // save would write over it.
        struct stat st {};
        if (!name.empty() && ::stat(name.c_str(), &st) != 0 && errno == ENOENT) adoptFileName(name);
        OpenFile(name);
        // The pupil starts with the file, not with a step that undoes it;
        // only the conversion of an old code page can be undone.
        SynEdit1().lines().clearUndo();
        diskFile_->shown();
        setCaption(S.FULLFILENAME);
        changeDir(S.PR_PATH_DIR);
    } catch (const std::exception&) {}

    // A failure from here on ends FormCreate and goes to the error report;
    // the window is still created and shown.
    try {
        // Beside a program folder of the user's own, the word list is the
        // bare name in the current folder; a shared install reads the user's
        // own list first. Either way a file others could change is skipped.
        const ProgramFiles files = ProgramFiles::of(S);
        const ProgramFileRead words =
            readProgramFile(files.besideProgram() ? std::vector<std::string>{"key_pas.ini"}
                                                  : files.readPaths("key_pas.ini", ProgramFiles::Kind::Settings));
        noteIgnored(words.ignored);
        if (!words.path.empty()) SynEdit1().setCompletionWords(splitLines(words.bytes));
        setCaption(S.PR_PATH_DIR);
        ProcessUTF8_1.setXTermProgram("mate-terminal");
        const ProgramFileRead settings = readProgramFile(files.readPaths("fpc.ini", ProgramFiles::Kind::Settings));
        noteIgnored(settings.ignored);
        if (!settings.path.empty()) {
            const IniFile INIF = IniFile::fromText(settings.bytes);
            S.FPC_PATH = running::compilerFolderFromIni(INIF.readString("System", "fpc_path", ""));
            S.RB_CP866 = INIF.readInteger("System", "rb_cp866", 0);
            S.RB_CP1251 = INIF.readInteger("System", "rb_cp1251", 0);
            S.RB_UTF8 = INIF.readInteger("System", "rb_utf8", 1);
            S.PGUI = INIF.readString("System", "pgui", "");
            S.LIVE_CHECK = INIF.readInteger("System", "live_check", 1);
            rbshow();
        }
    } catch (...) {
        widgets::ErrorReport::reportCurrentException();
    }
    if (S.LIVE_CHECK == 0) liveCheck_->setEnabled(false);
}

void TForm1::noteIgnored(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) setStatusText(ignoredFileNote(path));
}

void TForm1::OpenFile(const std::string& name) {
    // Read completely before anything changes: a file that cannot be read
    // must leave the text, its undo history and the current name alone, or
    // the next save would write the empty text over that file.
    std::string text = diskFile_->read(name);
    replaceText(std::move(text), editor::ChangeState::Unchanged, name);
    S.FULLFILENAME = name;
    setCaption(S.FULLFILENAME);
    changeDir(dirWithoutSeparator(S.FULLFILENAME));
}

void TForm1::replaceText(Lines lines, editor::ChangeState state, std::optional<std::string> name) {
    keepDroppedText();
    if (name) SynEdit1().lines().replaceAll(std::move(lines), state, std::move(*name));
    else SynEdit1().lines().replaceAll(std::move(lines), state);
}

void TForm1::replaceText(std::string bytes, editor::ChangeState state, std::optional<std::string> name) {
    keepDroppedText();
    SynEdit1().lines().replaceAllText(std::move(bytes), state, std::move(name));
}

void TForm1::adoptFileName(const std::string& name) {
    S.FULLFILENAME = name;
    SynEdit1().lines().setOrigin(name);
}

void TForm1::keepDroppedText() noexcept {
    copyFailure_.clear();
    try {
        vemra::keepRecoveryCopy(S.FULLFILENAME, SynEdit1().lines().text());
        if (recovery_) recovery_->textKept();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Vemra_lin: no recovery copy: %s\n", e.what());
        copyFailure_ = e.what();
    } catch (...) {
        copyFailure_ = "unknown error";
    }
}

void TForm1::keepTextBeforeClosing() {
    keepDroppedText();
    if (!copyFailure_.empty())
        widgets::showMessage(window(), "Копию несохранённого текста записать не удалось, и он будет потерян:\n" + copyFailure_);
}

void TForm1::rbshow() {
    // Each flag is read when its turn comes: checking a button runs its click
    // handler, which rewrites all three flags before the next one is read.
    const std::pair<int32_t*, widgets::RadioButton*> order[] = {
        {&S.RB_CP866, &RadioButton1}, {&S.RB_CP1251, &RadioButton2}, {&S.RB_UTF8, &RadioButton3}};
    for (const auto& [flag, button] : order) {
        if (*flag == 1) button->setChecked(true);
        else if (*flag == 0) button->setChecked(false);
    }
}

void TForm1::FormActivate() {
    rbshow();
    diskFile_->windowActivated();
}

// The scratch line lists of the file operations are local objects that free
// themselves, so nothing is left to release when the window goes.
void TForm1::FormDestroy() {}

}  // namespace vemra::app
