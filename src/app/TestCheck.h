// The main window's "Проверить на тестах": finds the tests, drives the check engine from the main loop, shows progress and results.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/TestResults.h"
#include "system/Session.h"
#include "system/TestJudge.h"
#include "widgets/MainLoopSource.h"

namespace vemra::app {

// The command after the save: the tests of FULLFILENAME are looked for
// (findTests); without any, one message names the folder and the files
// expected, and nothing runs. Otherwise the engine builds and runs them in
// the background while the status bar counts "Тест 3 из 12" and the results
// window fills in. Esc (in the main window or the results window) and
// "Остановить" stop the check.
//
// Identity: the main loop and the windows' signals hold pointers to it.
class TestCheck {
public:
    TestCheck(Session& session, GtkWindow* owner, std::function<void(const std::string&)> status);
    ~TestCheck();
    TestCheck(const TestCheck&) = delete;
    TestCheck& operator=(const TestCheck&) = delete;

    // Checks the saved program whose text is `text`.
    void start(const std::string& text);
    void stop();
    bool running() const { return running_; }
    // The results window; made by the first check.
    dialogs::TestResults* results() { return results_.get(); }
    // Where the tests' scratch folders go (tests point it at a folder of their own).
    void setScratchRoot(std::string root) { judge_.setScratchRoot(std::move(root)); }

    // The message for a program without tests.
    static std::string noTestsMessage(const std::string& programFile, const std::string& folderFound);

private:
    void updateReady();
    void showBuildFailure(const BuildOutcome& build);

    Session& S;
    GtkWindow* owner_;
    std::function<void(const std::string&)> status_;
    TestJudge judge_;
    widgets::MainLoopSource ready_;
    std::unique_ptr<dialogs::TestResults> results_;
    TestSet tests_;
    std::size_t done_ = 0;
    std::size_t passed_ = 0;
    bool running_ = false;
    gulong escape_ = 0;
};

}  // namespace vemra::app
