// The main window TForm1: toolbar, menus, editor, status bar, start-up and every command's handler.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CodeTemplates.h"
#include "app/DiskFile.h"
#include "app/ContinuousRecovery.h"
#include "app/LiveCheck.h"
#include "running/BuildRoutines.h"
#include "editor/view/EditorView.h"
#include "editor/view/SearchBar.h"
#include "system/Paths.h"
#include "system/Process.h"
#include "system/ProgramFiles.h"
#include "system/Session.h"
#include "system/TextFile.h"
#include "widgets/FileDialog.h"
#include "widgets/Form.h"
#include "widgets/GHandle.h"
#include "widgets/ImageList.h"
#include "widgets/RadioButton.h"
#include "widgets/ShownText.h"
#include "widgets/StatusBar.h"

namespace vemra::app {

struct Forms;
class TestCheck;

// What the program was started with.
struct StartUp {
    std::string argument;  // the first command-line argument, empty when none
    // Where the running program file is; tests point it at a folder of their own.
    std::function<std::string()> programPath = &vemra::programPath;
    // Remembers the terminal found for commands that name none.
    TerminalDetector* terminals = &TerminalDetector::shared();
    // Called once before the window first measures text; the program uses it
    // to wait for the font set-up it started on another thread.
    std::function<void()> beforeFirstText = [] {};
    // Whether the text is checked with fpc in the background (fpc.ini can
    // still turn it off); tests of other things turn it off, so no compiler
    // runs beside the commands they watch.
    bool liveCheck = true;
};

class TForm1 : public widgets::Form, public running::BuildWindow {
public:
    // Creates the window and runs FormCreate.
    TForm1(Session& session, Forms& forms, StartUp startUp);
    ~TForm1() override;

    Session& session() { return S; }
    editor::EditorView& SynEdit1() { return *SynEdit1_; }
    editor::EditorCore& editorCore() { return text_; }
    // The bar below the editor for finding, replacing and going to a line;
    // built when first asked for, since the first screen does not show it.
    editor::SearchBar& SearchBar1();
    widgets::StatusBar& StatusBar1() { return StatusBar1_; }
    LiveCheck& liveCheck() { return *liveCheck_; }
    // The file behind the text: old code pages and changes made on disk.
    DiskFile& diskFile() { return *diskFile_; }
    ContinuousRecovery& recovery() { return *recovery_; }
    // Reaching the menus builds them if they are not built yet.
    GtkWidget* MainMenu1() {
        ensureMenus();
        return Form::widget("MainMenu1");
    }
    GtkWidget* PopupMenu1() { return widget("PopupMenu1"); }
    // A control of the window or of its menus, by its layout name.
    GtkWidget* widget(const std::string& id);
    std::string caption() const { return gtk_window_get_title(window()); }
    void setCaption(const std::string& text) override { widgets::setWindowTitle(window(), text); }
    void setStatusText(const std::string& text) override { StatusBar1_.setSimpleText(text); }
    // Keeps the window drawn while the terminal of a build step runs, with
    // "Ожидание: <what>…" in the status bar; keys, clicks and closing are
    // refused until it has ended, so no second build starts and the file
    // being compiled is not edited.
    void waitFor(Process& p, const std::string& what) override;
    // True while waitFor() waits.
    bool waiting() const { return waiting_; }
    bool checked(const char* checkBox) const;

    widgets::RadioButton RadioButton1, RadioButton2, RadioButton3;
    widgets::FileDialog OpenDialog1, SaveDialog1, SaveDialog_html;

    // Start-up and session (run from the constructor and from GTK events).
    void FormCreate();    // fills the session, opens the named file, reads the word list and fpc.ini
    void FormActivate();  // shows the code-page flags; looks at the file on disk again
    void FormDestroy();   // nothing left to release
    // Loads the file `name` completely, and only then makes it the text (one
    // undo step), FULLFILENAME, the caption and, by its folder, the current
    // directory. A file that cannot be read changes nothing.
    void OpenFile(const std::string& name);
    void rbshow();  // shows the output code-page flags on the hidden radio buttons
    // Before text the file lacks is dropped (closing, a new text, another
    // file), a copy goes to the recovered-copies folder; never asks, and a
    // copy that cannot be written stops nothing.
    void keepDroppedText() noexcept;
    // The same before the window closes: when no copy can be written at all
    // (neither the data folder nor the private fallback folder takes one), a
    // message box says so first, since the text is then lost.
    void keepTextBeforeClosing();
    // At start-up: a copy of this text's file (or of a text without a name)
    // newer than the file and never offered before is offered with its time
    // and first differing line: "Восстановить" makes it the text in one undo
    // step, the file's name unchanged; "Удалить копию" removes it.
    void offerRecoveredCopy();

    // Documents.
    void SpeedButton6Click();   // open
    void SpeedButton4Click();   // save
    void SpeedButton3Click();   // save as
    void SpeedButton5Click();   // new text from the template
    void SpeedButton12Click();  // first.pas
    void MenuItem53Click();     // close the program

    // Reload with conversion, and the output code-page choice (hidden controls).
    void Button1Click();       // reload the file read as CP1251
    void Button2Click();       // reload the file read as CP866
    void Button3Click();       // reload the file as it is
    void RadioButton1Click();  // output code page CP866
    void RadioButton2Click();  // output code page CP1251
    void RadioButton3Click();  // output code page UTF-8

    // Code fragments ("Вставить" and the pop-up).
    void MenuItem48Click();  // program skeleton
    void MenuItem47Click();  // begin end
    void MenuItem41Click();  // if
    void MenuItem42Click();  // if else
    void MenuItem57Click();  // case
    void MenuItem43Click();  // for loop
    void MenuItem44Click();  // while loop
    void MenuItem55Click();  // repeat loop
    void MenuItem56Click();  // one-dimensional array
    void MenuItem8Click();   // lines that keep the program's window open until Enter

    // Editor commands.
    void MenuItem1Click();   // cut
    void MenuItem2Click();   // copy
    void MenuItem3Click();   // paste
    void MenuItem4Click();   // delete
    void MenuItem5Click();   // select all
    void MenuItem6Click();   // undo
    void MenuItem7Click();   // redo
    void MenuItem60Click();  // find (Ctrl+F): the search bar
    void MenuItem61Click();  // replace (Ctrl+H): the search bar with the replace field
    void MenuItem62Click();  // go to line (Ctrl+G): the line field of the bar
    void findNext();         // F3: the next match
    void findPrevious();     // Shift+F3: the previous match
    void Button4Click();     // font larger
    void Button5Click();     // font smaller

    // Build and run.
    void SpeedButton1Click();   // compile (F8)
    void SpeedButton11Click();  // compile from the toolbar, failures kept quiet
    void SpeedButton2Click();   // run the compiled program (F5)
    void SpeedButton7Click();   // compile, then run (hidden button)
    void SpeedButton8Click();   // compile and run through compile_run.sh (Ctrl+F8)
    void MenuItem46Click();     // run through run.sh (Ctrl+F5)
    // "Проверить на тестах" (Ctrl+F9): saves, then checks the program against its tests.
    void MenuItem58Click();
    TestCheck& testCheck() { return *testCheck_; }

    // Services and help.
    void SpeedButton9Click();  // the settings dialog (TForm2)
    void MenuItem15Click();    // the keyword list (TForm4)
    void MenuItem49Click();    // write the desktop launcher
    void MenuItem54Click();    // export as an HTML page
    void MenuItem38Click();    // the About window (TForm5)
    void MenuItem37Click();    // the Author window (TForm6)

private:
    void buildToolbar();
    // The menus are not on the first screen, so they are built only when
    // first needed: a key press (the shortcuts are theirs) or a click on the
    // menu bar, the editor's pop-up, a lookup by name, or the first moment
    // the program is idle after start-up, whichever comes first.
    void ensureMenus();
    void wire();
    // Connects the controls of `layout` that the command table names.
    void wireControls(const widgets::Layout& layout);
    void insertFragment(const Fragment& f);
    // The whole text becomes `lines` in one undo step, after a copy of what it drops.
    // `name` is the file the new text belongs to (Undo brings the old name
    // back); without one the text stays with the file it belonged to.
    void replaceText(Lines lines, editor::ChangeState state, std::optional<std::string> name = std::nullopt);
    // The same with the bytes of a file, split as a file is.
    void replaceText(std::string bytes, editor::ChangeState state, std::optional<std::string> name = std::nullopt);
    // The text now belongs to `name` without changing (a save under a new name).
    void adoptFileName(const std::string& name);
    void reload(const char* codePage);
    // Names in the status bar each program file that was skipped because
    // another user could have changed it.
    void noteIgnored(const std::vector<std::string>& paths);
    // A text never saved gets its name first, through "Сохранить как" (and
    // is saved there); false when the pupil cancelled, and nothing may start.
    bool haveFileName();
    // Where a file dialog opens: the current file's folder, else the folder
    // the dialog last chose from, else the folder the program started in.
    std::string dialogFolder(const widgets::FileDialog& d) const;

    Session& S;
    Forms& forms_;
    StartUp startUp_;
    widgets::ImageList ImageList1;
    std::optional<widgets::ImageList> ImageList2;  // loaded with the menus
    std::optional<widgets::Layout> menus_;
    // The text and what is known about it; the editor widget draws it.
    editor::EditorCore text_;
    std::unique_ptr<editor::EditorView> SynEdit1_;
    std::unique_ptr<editor::SearchBar> SearchBar1_;
    // Undo and Redo of a whole-text replacement (an open, a reload) bring the
    // file's name back with its text, so a save after them writes the text
    // into the file it came from.
    struct OriginFollower final : editor::LineChangeListener {
        std::function<void()> restored;
        void linesReplaced(editor::Line, int64_t, int64_t) override {}
        void originRestored() override { restored(); }
    } originFollower_;
    widgets::StatusBar StatusBar1_;
    widgets::GObjectRef<GtkAccelGroup> accels_;
    std::function<void()> previousAbort_;  // what "Прервать" did before this window
    std::unique_ptr<LiveCheck> liveCheck_;
    std::unique_ptr<DiskFile> diskFile_;
    // Made after start-up has loaded the first text, which needs no copy.
    std::unique_ptr<ContinuousRecovery> recovery_;
    std::string copyFailure_;  // why the latest copy of dropped text failed; empty when it did not
    std::string startFolder_;  // the current directory when the program started
    bool waiting_ = false;     // a build step's terminal is being waited for

public:
    // The process components: _1 starts compiles, runs and scripts in
    // "mate-terminal" (set at start-up), _2 runs chmod in a detected terminal,
    // _3 is never used to start anything.
    Process ProcessUTF8_1, ProcessUTF8_2, ProcessUTF8_3;

private:
    running::MainWindowParts parts();
    std::unique_ptr<TestCheck> testCheck_;
};

}  // namespace vemra::app
