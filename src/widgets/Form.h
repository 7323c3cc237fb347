// A top-level window built from its stored layout: modal showing, hiding on close, activation.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "widgets/GHandle.h"
#include "widgets/Layout.h"

namespace vemra::widgets {

// One window of the program. Secondary windows are created once and only
// hidden when closed, so they keep their state for the whole run. Identity:
// GTK signal handlers hold `this`, so a Form never moves or copies.
class Form {
public:
    // Builds the window `windowId` from `layout`, scaled to the screen.
    Form(Layout layout, const std::string& windowId);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    Form(Form&&) = delete;
    Form& operator=(Form&&) = delete;

    GtkWindow* window() const { return window_.get(); }
    const Layout& layout() const { return layout_; }
    GtkWidget* widget(const std::string& id) const { return layout_.widget(id); }

    // Shows the window modally over `owner` and returns when it is hidden
    // again; nothing is returned because the callers never look at a result.
    void showModal(GtkWindow* owner);
    // Hides the window; a modal loop waiting on it returns.
    void close();
    bool isShownModal() const { return modalLoop_ != nullptr; }

    // Runs every time the window becomes the active window (its first showing,
    // and each return to it from another window).
    std::function<void()> onActivate;

    // Closing by the title bar hides instead of destroying (secondary windows).
    void hideOnClose();
    // Esc anywhere in the window runs `action` (what its Cancel or close
    // button does), as in the desktop's own dialogs.
    void onEscape(std::function<void()> action);

private:
    Layout layout_;
    // Our own reference: the builder drops its references when the layout
    // goes, and the window must outlive every handler that reaches it.
    GObjectRef<GtkWindow> window_;
    GMainLoop* modalLoop_ = nullptr;  // the running modal loop, owned by showModal while it runs
};

}  // namespace vemra::widgets
