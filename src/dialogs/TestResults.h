// The test results window: a row per test with its verdict and time, a summary, and one test's input, answer and output side by side.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "system/TestJudge.h"
#include "widgets/Form.h"

namespace vemra::dialogs {

// Not modal: the pupil mends the program beside it and checks again, which
// refreshes this same window. Closing it only hides it.
class TestResults : public widgets::Form {
public:
    TestResults();

    // A new check of `total` tests of the program in `programFile`: the rows of the last one go.
    void begin(std::size_t total, const std::string& programFile);
    // The verdict of one more test, with the test it belongs to.
    void add(const TestOutcome& outcome, const TestCase& test);
    // Every test has its verdict.
    void finish();
    // The check was stopped before its end.
    void stopped();
    // The program did not compile: `messages` says why, and no test ran.
    void buildFailed(const std::string& messages);
    // Shows and raises the window beside `owner`, leaving the keyboard where it is.
    void present(GtkWindow* owner);

    // "Остановить" and Esc while a check runs.
    std::function<void()> onStop;

    std::string summary() const;
    std::size_t rowCount() const { return outcomes_.size(); }
    // The cells of a row as shown: number, name, verdict, time.
    std::vector<std::string> row(std::size_t index) const;
    // Selects a row as a click would; its test shows below the list.
    void selectRow(std::size_t index);
    // What the three panes, the line above them and the compiler's messages show.
    std::string inputText() const { return textOf("InputView"); }
    std::string expectedText() const { return textOf("ExpectedView"); }
    std::string gotText() const { return textOf("GotView"); }
    std::string differenceText() const;
    std::string messagesText() const { return textOf("MessagesView"); }
    // The line (from 0) marked as the first difference in the answer and the output panes; -1: none.
    int markedLine() const { return markedLine_; }

private:
    void showSelected();
    void showDetail(bool messages);
    void setSummary(const std::string& text);
    void setRunning(bool running);
    std::string textOf(const char* view) const;
    void setViewText(const char* view, const std::string& bytes, int markLine);

    GtkListStore* store_;  // owned by the tree view
    std::vector<TestOutcome> outcomes_;
    std::vector<TestCase> tests_;
    std::size_t total_ = 0;
    std::size_t passed_ = 0;
    int markedLine_ = -1;
};

}  // namespace vemra::dialogs
