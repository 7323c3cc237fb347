// TForm4: loading, adding, finding, deleting, sorting and saving the completion words.
#include "dialogs/Unit4.h"

#include "system/Error.h"
#include "system/Paths.h"
#include "system/ProgramFiles.h"
#include "system/SafeSave.h"
#include "system/Trust.h"
#include "widgets/ErrorReport.h"
#include "widgets/Signal.h"
#include "widgets/WidgetFont.h"

namespace vemra::dialogs {

TForm4::TForm4(Session& session, CompletionSetter setCompletionWords)
    : Form(widgets::Layout("unit4"), "Form4"),
      ListBox1(widget("ListBox1")),
      Edit1(widget("Edit1")),
      S(session),
      setCompletionWords_(std::move(setCompletionWords)) {
    hideOnClose();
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
    onActivate = [this] { FormActivate(); };
    widgets::connectSignal<void(GtkWidget*)>(GTK_WIDGET(window()), "unmap",
                                             [this](GtkWidget*) { reportedLoadFailure_.reset(); });
}

Lines TForm4::readKeywords() const {
    const ProgramFiles files = ProgramFiles::of(S);
    const std::vector<std::string> paths = files.readPaths("key_pas.ini", ProgramFiles::Kind::Settings);
    const ProgramFileRead read = readProgramFile(paths);
    if (!read.path.empty()) return splitLines(read.bytes);
    if (!read.ignored.empty()) throw FileReadError(ignoredFileNote(read.ignored.front()));
    return readLines(paths.back());  // missing: the system's own reason
}

void TForm4::FormActivate() {
    try {
        ListBox1.setItems(readKeywords());
        reportedLoadFailure_.reset();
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
    const int at = ListBox1.selected();
    if (at >= 0) ListBox1.remove(at);
}

void TForm4::Button1Click() { ListBox1.setSorted(true); }

void TForm4::Button2Click() {
    // On a shared install the user's own list takes the change.
    saveProgramLinesSafely(ProgramFiles::of(S).writePath("key_pas.ini", ProgramFiles::Kind::Settings),
                           ListBox1.items());
}

void TForm4::Button5Click() {
    // Only what was saved reaches the completion, read from the disk now.
    setCompletionWords_(readKeywords());
    close();
}

}  // namespace vemra::dialogs
