// TForm4: loading, adding, finding, deleting, sorting and saving the completion words.
#include "dialogs/Unit4.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>

#include "system/Error.h"
#include "system/Paths.h"
#include "system/ProgramFiles.h"
#include "system/SafeSave.h"
#include "system/Trust.h"
#include "widgets/ErrorReport.h"
#include "widgets/QuestionBox.h"
#include "widgets/Signal.h"
#include "widgets/WidgetFont.h"

namespace vemra::dialogs {

TForm4::TForm4(Session& session, CompletionSetter setCompletionWords, StatusNote note)
    : Form(widgets::Layout("unit4"), "Form4"),
      ListBox1(widget("ListBox1")),
      Edit1(widget("Edit1")),
      S(session),
      setCompletionWords_(std::move(setCompletionWords)),
      note_(std::move(note)) {
    // Closing by the title bar hands nothing over, but asks first like "Выход".
    widgets::connectSignal<gboolean(GtkWidget*, GdkEvent*)>(window(), "delete-event", [this](GtkWidget*, GdkEvent*) -> gboolean {
        if (mayLeave()) close();
        return TRUE;
    });
    onEscape([this] { Button5Click(); });
    widgets::setFontDeep(GTK_WIDGET(window()), kFont);
    // The window keeps its designed place on the screen.
    const double f = widgets::Layout::screenFactor();
    gtk_window_move(window(), static_cast<int>(377 * f), static_cast<int>(168 * f));

    const std::pair<const char*, void (TForm4::*)()> buttons[] = {
        {"Button3", &TForm4::Button3Click}, {"Button6", &TForm4::Button6Click}, {"Button4", &TForm4::Button4Click},
        {"Button1", &TForm4::Button1Click}, {"Button2", &TForm4::Button2Click}, {"Button5", &TForm4::Button5Click},
    };
    for (const auto& [id, handler] : buttons) {
        widgets::connectSignal<void(GtkButton*)>(widget(id), "clicked", [this, h = handler](GtkButton*) { (this->*h)(); });
    }
    Edit1.onChange = [this] { Edit1Change(); };
    // Enter in the field adds the word; Delete in the list removes the selected one.
    widgets::connectSignal<void(GtkEntry*)>(Edit1.widget(), "activate", [this](GtkEntry*) { Button3Click(); });
    widgets::connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(
        ListBox1.widget(), "key-press-event", [this](GtkWidget*, GdkEventKey* e) -> gboolean {
            if (e->keyval != GDK_KEY_Delete && e->keyval != GDK_KEY_KP_Delete) return FALSE;
            Button4Click();
            return TRUE;
        });
    onActivate = [this] { FormActivate(); };
    widgets::connectSignal<void(GtkWidget*)>(GTK_WIDGET(window()), "unmap", [this](GtkWidget*) { reportedLoadFailure_.reset(); });
}

std::optional<Lines> TForm4::readKeywords() const {
    const ProgramFiles files = ProgramFiles::of(S);
    const std::vector<std::string> paths = files.readPaths("key_pas.ini", ProgramFiles::Kind::Settings);
    const ProgramFileRead read = readProgramFile(paths);
    for (const std::string& path : read.ignored) note_(ignoredFileNote(path));
    if (!read.path.empty()) return splitLines(read.bytes);
    if (!read.ignored.empty()) return std::nullopt;
    return readLines(paths.back());  // missing: the system's own reason
}

void TForm4::FormActivate() {
    // Coming back from the question box, or from any other window, must not
    // drop words the teacher has not saved yet.
    if (unsaved()) return;
    try {
        // A file nobody should trust leaves the list as it was, like a
        // failed load, with the note in place of the error box.
        std::optional<Lines> words = readKeywords();
        reportedLoadFailure_.reset();
        if (!words) return;
        ListBox1.setItems(std::move(*words));
        saved_ = ListBox1.items();
    } catch (const Error& e) {
        // The list keeps what it showed.
        if (reportedLoadFailure_ == e.what()) return;
        reportedLoadFailure_ = e.what();
        throw;
    }
}

void TForm4::Button3Click() { ListBox1.add(Edit1.text()); }

void TForm4::search() { ListBox1.select(ListBox1.find(Edit1.text())); }

void TForm4::Edit1Change() { search(); }

void TForm4::Button6Click() { search(); }

void TForm4::Button4Click() {
    // A negative index means that no word is selected, and nothing is removed.
    const int at = ListBox1.selected();
    if (at >= 0) ListBox1.remove(at);
}

void TForm4::Button1Click() { ListBox1.setSorted(true); }

void TForm4::Button2Click() {
    // On a shared install the user's own list takes the change.
    Lines entries = ListBox1.items();
    saveProgramLinesSafely(ProgramFiles::of(S).writePath("key_pas.ini", ProgramFiles::Kind::Settings), entries);
    saved_ = std::move(entries);
}

bool TForm4::unsaved() const {
    Lines now = ListBox1.items();
    Lines then = saved_;
    std::sort(now.begin(), now.end());
    std::sort(then.begin(), then.end());
    return now != then;
}

bool TForm4::mayLeave() {
    if (!unsaved()) return true;
    switch (widgets::askYesNoCancel(window(), "Сохранить изменения в списке слов?")) {
    case widgets::Answer::Yes: Button2Click(); return true;  // a failed save throws and stays
    case widgets::Answer::No:
        // Dropped on purpose: the next showing loads the file again.
        saved_ = ListBox1.items();
        return true;
    case widgets::Answer::Cancel: break;
    }
    return false;
}

void TForm4::Button5Click() {
    if (!mayLeave()) return;
    // Only what was saved reaches the completion, read from the disk now;
    // a file nobody should trust leaves the completion as it was.
    if (std::optional<Lines> words = readKeywords()) setCompletionWords_(std::move(*words));
    close();
}

}  // namespace vemra::dialogs
