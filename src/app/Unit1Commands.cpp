// The main window's command handlers: documents, reloading, fragments, editing and the dialogs.
#include <sys/stat.h>

#include "app/Forms.h"
#include "app/Launcher.h"
#include "app/Unit1.h"
#include "running/BuildTools.h"
#include "running/BuildRoutines.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "system/Paths.h"
#include "system/SafeSave.h"
#include "system/Trust.h"

namespace vemra::app {

// --- Documents ---------------------------------------------------------------

std::string TForm1::dialogFolder(const widgets::FileDialog& d) const {
    if (!S.FULLFILENAME.empty()) return dirWithoutSeparator(S.FULLFILENAME);
    return d.lastFolder().empty() ? startFolder_ : d.lastFolder();
}

void TForm1::SpeedButton6Click() {
    const auto chosen = OpenDialog1.execute(window(), dialogFolder(OpenDialog1));
    if (!chosen) return;
    OpenFile(*chosen);
    diskFile_->shown();
}

void TForm1::SpeedButton4Click() {
    if (S.FULLFILENAME.empty()) {
        if (const auto chosen = SaveDialog1.execute(window(), dialogFolder(SaveDialog1))) adoptFileName(*chosen);
    }
    // Also with the name still empty: the save then fails with the system's
    // reason, which the error report shows.
    running::SAVE_LIN(S, SynEdit1().lines());
}

void TForm1::SpeedButton3Click() {
    const auto chosen = SaveDialog1.execute(window(), dialogFolder(SaveDialog1), running::sourceName(S.FULLFILENAME));
    if (!chosen) return;
    adoptFileName(*chosen);
    running::SAVE_LIN(S, SynEdit1().lines());
}

// The name stays, so a save writes the template over the open file; the
// text it replaced is one Undo away.
void TForm1::SpeedButton5Click() { replaceText(kConsoleTemplate, editor::ChangeState::Modified); }

void TForm1::SpeedButton12Click() {
    // Beside a program folder of the user's own, first.pas lives there; on a
    // shared install each user has a first.pas of their own, begun from the
    // teacher's copy in the program folder, so that compiling it puts the
    // program beside it, where nobody else can swap it.
    const ProgramFiles files = ProgramFiles::of(S);
    const std::string P = files.besideProgram() ? dirWithoutSeparator(S.PR_PATH) + S.ST_P + "first.pas"
                                                : files.writePath("first.pas", ProgramFiles::Kind::Data);
    // Each branch reads the file completely before the text or the name change.
    if (fileExists(P)) {
        // Only the user's own first.pas (or root's) is opened; the folder is
        // the user's, so the file looked at is the file read next.
        struct stat st {};
        if (::stat(P.c_str(), &st) == 0 && !onlyUserCanChange(st)) return noteIgnored({P});
        std::string text = diskFile_->read(P);
        replaceText(std::move(text), editor::ChangeState::Unchanged, P);
        S.FULLFILENAME = P;
        diskFile_->shown();
        return;
    }
    Lines sample = kConsoleTemplate;
    if (!files.besideProgram()) {
        const ProgramFileRead teachers = readProgramFile({files.programDir() + "first.pas"});
        noteIgnored(teachers.ignored);
        if (!teachers.path.empty()) sample = splitLines(teachers.bytes);
    }
    changeDir(files.besideProgram() ? S.DIRPRO : dirWithoutSeparator(P));
    saveProgramLinesSafely("first.pas", sample);
    std::string text = diskFile_->read(P);
    replaceText(std::move(text), editor::ChangeState::Unchanged, P);
    S.FULLFILENAME = P;
    diskFile_->shown();
}

void TForm1::MenuItem53Click() {
    keepTextBeforeClosing();
    gtk_widget_hide(GTK_WIDGET(window()));
    if (gtk_main_level() > 0) gtk_main_quit();
}

// --- Reloading with conversion and the output code page -----------------------

// The file is read and converted before the text changes, so a file that
// cannot be read leaves the pupil's text; the reload itself can be undone.
void TForm1::reload(const char* codePage) {
    std::string text = diskFile_->read(S.FULLFILENAME);
    if (!codePage) {
        replaceText(std::move(text), editor::ChangeState::Unchanged);
        return diskFile_->shown(false);
    }
    replaceText(inUtf8(splitLines(text), codePage), editor::ChangeState::Modified);
}

void TForm1::Button1Click() { reload("cp1251"); }
void TForm1::Button2Click() { reload("cp866"); }
void TForm1::Button3Click() { reload(nullptr); }

void TForm1::RadioButton1Click() {
    if (!RadioButton1.checked()) return;
    S.RB_CP866 = 1, S.RB_CP1251 = 0, S.RB_UTF8 = 0;
}

void TForm1::RadioButton2Click() {
    if (!RadioButton2.checked()) return;
    S.RB_CP866 = 0, S.RB_CP1251 = 1, S.RB_UTF8 = 0;
}

void TForm1::RadioButton3Click() {
    if (!RadioButton3.checked()) return;
    S.RB_CP866 = 0, S.RB_CP1251 = 0, S.RB_UTF8 = 1;
}

// --- Code fragments ------------------------------------------------------------

void TForm1::insertFragment(const Fragment& f) {
    auto& lines = SynEdit1().lines();
    const int64_t L = SynEdit1().caretLineNumber();
    // "Остановка закрытия окна" appends nothing first; on an empty text its
    // first line would land past the end, so it becomes the text's first line.
    int64_t at = L;
    if (!f.appendEmptyLineFirst && lines.lineCount() == 0) at = 0;
    // One fragment is one step for undo.
    SynEdit1().beginUndoGroup();
    if (f.appendEmptyLineFirst) lines.append("");
    for (size_t k = 0; k < f.lines.size(); ++k) lines.insert(editor::Line(at + static_cast<int64_t>(k)), f.lines[k]);
    SynEdit1().endUndoGroup();
}

void TForm1::MenuItem48Click() { insertFragment(fragments::kProgram); }
void TForm1::MenuItem47Click() { insertFragment(fragments::kBeginEnd); }
void TForm1::MenuItem41Click() { insertFragment(fragments::kIf); }
void TForm1::MenuItem42Click() { insertFragment(fragments::kIfElse); }
void TForm1::MenuItem57Click() { insertFragment(fragments::kCase); }
void TForm1::MenuItem43Click() { insertFragment(fragments::kFor); }
void TForm1::MenuItem44Click() { insertFragment(fragments::kWhile); }
void TForm1::MenuItem55Click() { insertFragment(fragments::kRepeat); }
void TForm1::MenuItem56Click() { insertFragment(fragments::kArray); }
void TForm1::MenuItem8Click() { insertFragment(fragments::kStopClosing); }

// --- Editor commands -------------------------------------------------------------

void TForm1::MenuItem1Click() { SynEdit1().cut(); }
void TForm1::MenuItem2Click() { SynEdit1().copy(); }
void TForm1::MenuItem3Click() { SynEdit1().paste(); }
void TForm1::MenuItem4Click() { SynEdit1().clearSelection(); }
void TForm1::MenuItem5Click() { SynEdit1().selectAll(); }
void TForm1::MenuItem6Click() { SynEdit1().undo(); }
void TForm1::MenuItem7Click() { SynEdit1().redo(); }
void TForm1::MenuItem60Click() { SearchBar1().open(editor::SearchBar::Mode::Find); }
void TForm1::MenuItem61Click() { SearchBar1().open(editor::SearchBar::Mode::Replace); }
void TForm1::MenuItem62Click() { SearchBar1().open(editor::SearchBar::Mode::GoToLine); }
void TForm1::findNext() { SearchBar1().findNext(true); }
void TForm1::findPrevious() { SearchBar1().findNext(false); }
void TForm1::Button4Click() { SynEdit1().setFontSize(SynEdit1().fontSize() + 1); }
void TForm1::Button5Click() { SynEdit1().setFontSize(SynEdit1().fontSize() - 1); }

// --- Build and run (the routines are the build module's) --------------------------

running::MainWindowParts TForm1::parts() {
    return running::MainWindowParts{
        S, SynEdit1().lines(), *this, checked("CheckBox1"), checked("CheckBox2"), ProcessUTF8_1, ProcessUTF8_2};
}

bool TForm1::haveFileName() {
    if (!S.FULLFILENAME.empty()) return true;
    SpeedButton3Click();
    return !S.FULLFILENAME.empty();
}

void TForm1::SpeedButton1Click() {
    if (S.OS != "lin" || !haveFileName()) return;
    auto p = parts();
    running::COMPILING_LIN(p);
}

// The toolbar's compile button shows no failure, but for a missing compiler
// or tool, or one refused as another user's: nothing else would tell the
// pupil why nothing happens.
void TForm1::SpeedButton11Click() {
    if (S.OS != "lin") return;
    try {
        if (!haveFileName()) return;
        auto p = parts();
        running::COMPILING_LIN(p);
    } catch (const running::MissingProgramError&) {
        throw;
    } catch (const running::RefusedProgramError&) {
        throw;
    } catch (const std::exception&) {}
}

void TForm1::SpeedButton2Click() {
    if (S.OS != "lin" || !haveFileName()) return;
    auto p = parts();
    running::RUN_LIN(p);
}

void TForm1::SpeedButton7Click() {
    if (S.OS != "lin" || !haveFileName()) return;
    auto p = parts();
    running::COMPILING_LIN(p);
    ProcessUTF8_1.waitOnExit();
    if (S.OS == "lin") running::RUN_LIN(p);
}

void TForm1::SpeedButton8Click() {
    if (!running::hasText(SynEdit1().lines()) || !haveFileName()) return;
    auto p = parts();
    running::startScript(p, true);
}

void TForm1::MenuItem46Click() {
    if (!running::hasText(SynEdit1().lines()) || !haveFileName()) return;
    auto p = parts();
    running::startScript(p, false);
}

// --- Services and help -------------------------------------------------------------

void TForm1::SpeedButton9Click() { forms_.Form2->showModal(window()); }
void TForm1::MenuItem15Click() { forms_.Form4->showModal(window()); }
void TForm1::MenuItem38Click() { forms_.Form5->showModal(window()); }
void TForm1::MenuItem37Click() { forms_.Form6->showModal(window()); }
void TForm1::MenuItem49Click() { createLauncher(S); }

}  // namespace vemra::app
