// The main window's start-up and session handlers: FormCreate, OpenFile, rbshow, activation, destruction.
#include <glib.h>

#include "app/Unit1.h"
#include "system/IniFile.h"
#include "system/Paths.h"
#include "widgets/ErrorReport.h"
#include "widgets/GHandle.h"

namespace vemra::app {

namespace {
constexpr const char* kVersion = "  [Версия 0.063]  ";
}

void TForm1::FormCreate() {
    S.RB_CP866 = 1;
    S.RB_CP1251 = 0;
    S.RB_UTF8 = 0;

    S.VERS = kVersion;
    widgets::GMallocPtr<gchar> markup(g_markup_printf_escaped(
        "<span foreground=\"blue\" weight=\"bold\" size=\"9216\">%s</span>", S.VERS.c_str()));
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
        S.FULLFILENAME = startUp_.argument;
        SynEdit1().lines().clear();
        OpenFile();
        setCaption(S.FULLFILENAME);
        changeDir(S.PR_PATH_DIR);
    } catch (const std::exception&) {
    }

    // A failure from here on ends FormCreate and goes to the error report;
    // the window is still created and shown.
    try {
        if (fileExists("key_pas.ini")) SynEdit1().setCompletionWords(readLines("key_pas.ini"));
        setCaption(S.PR_PATH_DIR);
        ProcessUTF8_1.setXTermProgram("mate-terminal");
        const std::string ini = S.PR_PATH_DIR + "fpc.ini";
        if (fileExists(ini)) {
            const IniFile INIF(ini);
            S.FPC_PATH = INIF.readString("System", "fpc_path", "");
            S.RB_CP866 = INIF.readInteger("System", "rb_cp866", 0);
            S.RB_CP1251 = INIF.readInteger("System", "rb_cp1251", 0);
            S.RB_UTF8 = INIF.readInteger("System", "rb_utf8", 1);
            S.PGUI = INIF.readString("System", "pgui", "");
            rbshow();
        }
    } catch (...) {
        widgets::ErrorReport::reportCurrentException();
    }
}

void TForm1::OpenFile() {
    auto& lines = SynEdit1().lines();
    lines.clear();
    lines.load(S.FULLFILENAME);
    setCaption(S.FULLFILENAME);
    changeDir(dirWithoutSeparator(S.FULLFILENAME));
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

void TForm1::FormActivate() { rbshow(); }

// The scratch line lists of the file operations are local objects that free
// themselves, so nothing is left to release when the window goes.
void TForm1::FormDestroy() {}

}  // namespace vemra::app
