// A fresh session and the real main window for each test, with the program placed in a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "support/GuiHarness.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "system/Paths.h"
#include "widgets/ErrorReport.h"
#include "widgets/GHandle.h"

namespace vemra::app {

// The same paths, whatever links lie on the way: the chooser reports folders resolved.
inline bool samePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}

// Types `path` into an open file chooser as a user would and confirms it. The
// chooser takes a folder and a selection in the background: the answer waits
// until it shows the folder (or the file) asked for, since a confirmation
// before that saves into the folder it had, or opens nothing.
inline void chooseInFileDialog(GtkFileChooser* chooser, const std::string& path) {
    const auto reported = [chooser](gchar* (*read)(GtkFileChooser*)) {
        widgets::GMallocPtr<gchar> value(read(chooser));
        return std::string(value ? value.get() : "");
    };
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
        const std::string folder = dirWithoutSeparator(path);
        // Asked again now and then: on a loaded machine a folder the program
        // asked for just before may still be on its way and replace ours.
        bool shown = false;
        for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
            gtk_file_chooser_set_current_folder(chooser, folder.c_str());
            shown = test::pumpUntil([&] { return samePath(reported(gtk_file_chooser_get_current_folder), folder); });
        }
        EXPECT_TRUE(shown) << "the chooser never showed " << folder << " but " << reported(gtk_file_chooser_get_current_folder);
        gtk_file_chooser_set_current_name(chooser, path.substr(path.rfind('/') + 1).c_str());
    } else {
        bool selected = false;
        for (int attempt = 0; attempt < 4 && !selected; ++attempt) {
            gtk_file_chooser_set_filename(chooser, path.c_str());
            selected = test::pumpUntil([&] { return samePath(reported(gtk_file_chooser_get_filename), path); });
        }
        EXPECT_TRUE(selected) << "the chooser never selected " << path << " but " << reported(gtk_file_chooser_get_filename);
    }
    GtkWidget* accept = test::findButtonByLabel(GTK_WIDGET(chooser), "Save");
    if (!accept) accept = test::findButtonByLabel(GTK_WIDGET(chooser), "Open");
    ASSERT_NE(accept, nullptr);
    // The chooser answers once it has looked at the name, which may take a
    // moment; one that took no file keeps its own loop running, so it is
    // cancelled and the test fails on what it expected instead of waiting.
    bool answered = false;
    const gulong handler =
        g_signal_connect_swapped(chooser, "response", G_CALLBACK(+[](bool* seen) { *seen = true; }), &answered);
    test::clickButton(accept);
    if (!test::pumpUntil([&] { return answered; }, 10000)) {
        ADD_FAILURE() << "the file chooser took no answer for " << path;
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    }
    g_signal_handler_disconnect(chooser, handler);
}

// Answers the next file dialog with `path` as if typed and confirmed; `cancel` presses Cancel.
inline void answerFileDialog(const std::string& path, bool cancel = false) {
    test::answerNextDialog([path, cancel](GtkWindow* w) {
        ASSERT_TRUE(GTK_IS_FILE_CHOOSER(w));
        if (cancel) {
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
            return;
        }
        chooseInFileDialog(GTK_FILE_CHOOSER(w), path);
    });
}

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        std::filesystem::create_directories(progDir());
        std::filesystem::create_directories(workDir());
        // Copies of dropped text stay inside the test's folder.
        env_.set("XDG_DATA_HOME", dir.file("data"));
        // Failures nobody expects are collected instead of waiting for an
        // answer; tests that expect the box install the real one.
        previous_ = widgets::ErrorReport::setHandler([this](const std::string& m) { errors.push_back(m); });
    }
    ~MainWindowTest() override {
        closeWindows();
        widgets::ErrorReport::setHandler(previous_);
        changeDir(savedDir_);
    }

    // The windows go in reverse order of creation.
    void closeWindows() {
        forms.close();
        test::pump();
    }

    std::string progDir() const { return dir.file("prog dir") + "/"; }
    std::string workDir() const { return dir.file("work"); }
    std::string recoveredDir() const { return dir.file("data/vemra/recovered"); }

    // Starts the program as if it were <progDir>/Vemra_lin given `argument`.
    TForm1& start(const std::string& argument = "") { return startIn(progDir(), argument); }

    // The same with the program in `programDir` (ending with "/") and, when
    // given, a terminal detection of the test's own.
    TForm1& startIn(const std::string& programDir, const std::string& argument = "",
                    TerminalDetector* terminals = &TerminalDetector::shared()) {
        std::filesystem::create_directories(programDir);
        const std::string program = programDir + "Vemra_lin";
        StartUp up{argument, [program] { return program; }};
        up.terminals = terminals;
        up.liveCheck = liveCheck;
        forms.create(S, std::move(up));
        test::showAndWait(GTK_WIDGET(form().window()));
        form().SynEdit1().grabFocus();
        test::pump();
        return form();
    }
    TForm1& form() { return *forms.Form1; }
    GtkWidget* editorArea() { return form().SynEdit1().textArea(); }
    std::vector<std::string> text() {
        std::vector<std::string> out;
        auto& lines = form().SynEdit1().lines();
        for (int64_t i = 0; i < lines.lineCount(); ++i) out.emplace_back(lines.lineText(editor::Line(i)));
        return out;
    }
    void setText(const std::vector<std::string>& lines) {
        auto& doc = form().SynEdit1().lines();
        doc.clear();
        for (const auto& l : lines) doc.append(l);
    }

    test::TempDir dir;
    // The background check runs only in the tests about it.
    bool liveCheck = false;
    Session S;
    Forms forms;
    std::vector<std::string> errors;

private:
    test::ScopedEnvironment env_;
    std::string savedDir_ = currentDir();
    widgets::ErrorReport::Handler previous_;
};

}  // namespace vemra::app
