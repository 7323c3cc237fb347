// TForm4: the keyword list dialog, which edits key_pas.ini and hands it to the editor's completion.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "system/Session.h"
#include "system/TextFile.h"
#include "widgets/Edit.h"
#include "widgets/Form.h"
#include "widgets/ListBox.h"

namespace vemra::dialogs {

class TForm4 : public widgets::Form {
public:
    // Replaces the completion word list of the main window's editor.
    using CompletionSetter = std::function<void(Lines)>;
    // Shows a short note in the main window's status bar.
    using StatusNote = std::function<void(const std::string&)>;

    TForm4(Session& session, CompletionSetter setCompletionWords, StatusNote note);

    widgets::ListBox ListBox1;
    widgets::Edit Edit1;

    void FormActivate();
    void Button3Click();  // add
    void Edit1Change();   // find as typed
    void Button6Click();  // find
    void Button4Click();  // delete
    void Button1Click();  // sort
    void Button2Click();  // save
    void Button5Click();  // hand over to the completion, close

    // The word list as the load and "Выход" read it: the user's own
    // key_pas.ini first on a shared install, else the one beside the program.
    // A file another user could change is not read: the status bar names it,
    // as at start-up, and nothing is returned.
    std::optional<Lines> readKeywords() const;

    // The face the window's text asks for first, and the one used where that is missing.
    static constexpr const char* kFont = "Tahoma,Liberation Sans 11.25";

    // True when words were added or deleted since the list was last loaded
    // or saved. Sorting alone is no change: the switch stays on and every
    // later load shows the file sorted anyway.
    bool unsaved() const;

private:
    void search();
    // Before the window closes with unsaved changes: asks whether to save
    // them. True when it may close (saved, or dropped on purpose).
    bool mayLeave();

    Session& S;
    CompletionSetter setCompletionWords_;
    StatusNote note_;
    // The load failure last reported in this showing of the window: the error
    // box itself gives the activation back when it closes, so reporting each
    // time would bring it back for ever.
    std::optional<std::string> reportedLoadFailure_;
    Lines saved_;  // the entries as last loaded or saved
};

}  // namespace vemra::dialogs
