// Running the program's tests from the main window: the no-tests message, progress in the status bar, results in their window.
#include "app/TestCheck.h"

#include <gdk/gdkkeysyms.h>

#include <cstdlib>

#include "system/Paths.h"
#include "widgets/MessageBox.h"
#include "widgets/Signal.h"

namespace vemra::app {

namespace {

// `at` counts from one: with two results in, updateReady passes 3, and of twelve tests the bar
// reads "Тест 3 из 12".
std::string progress(std::size_t at, std::size_t of) { return "Тест " + std::to_string(at) + " из " + std::to_string(of); }

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name comes back whole;
// "/home/a/x.pas" gives "x.pas".
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

TestCheck::TestCheck(Session& session, GtkWindow* owner, std::function<void(const std::string&)> status)
    : S(session), owner_(owner), status_(std::move(status)) {
    // The engine signals through a descriptor, so updateReady runs from the main loop and may
    // touch the widgets directly.
    ready_.watchReadable(judge_.readyFd(), [this] { updateReady(); });
    // Esc stops a running check; otherwise the key is the editor's.
    escape_ = widgets::connectSignal<gboolean(GtkWidget*, GdkEventKey*)>(owner_, "key-press-event",
                                                                         [this](GtkWidget*, GdkEventKey* e) -> gboolean {
                                                                             if (e->keyval != GDK_KEY_Escape || !running_)
                                                                                 return FALSE;
                                                                             stop();
                                                                             return TRUE;
                                                                         });
}

TestCheck::~TestCheck() {
    // The handler's closure holds `this`, so it must go before the object does; `owner_` has to be
    // still alive here.
    g_signal_handler_disconnect(owner_, escape_);
    // The watch ends before the cancel, so no late update can call into an object being destroyed.
    // stop() is not used, since it would also write to the status bar and the results window.
    ready_.stop();
    judge_.cancel();
}

// An empty `folderFound` means no test folder exists, and both places looked for are named;
// otherwise the folder is there but holds no tests.
std::string TestCheck::noTestsMessage(const std::string& programFile, const std::string& folderFound) {
    const std::string dir = dirWithoutSeparator(programFile);
    const std::string where = folderFound.empty() ? "Тесты не найдены: нет папки \"" + testFolderFor(programFile) +
                                                        "\" (и нет папки \"" + dir + "/tests\")."
                                                  : "В папке \"" + folderFound + "\" нет ни одного теста.";
    return where +
           "\nТест — это пара файлов: входные данные и ожидаемый ответ, например 1.in и 1.out "
           "(или 1.in и 1.ans, или 1 и 1.a).";
}

void TestCheck::start(const std::string& text) {
    // A running check has to end before `tests_` is replaced, because its outcomes are indexes
    // into the old set.
    stop();
    tests_ = findTests(S.FULLFILENAME);
    if (tests_.tests.empty()) {
        status_("");
        widgets::showMessage(owner_, noTestsMessage(S.FULLFILENAME, tests_.folder));
        return;
    }
    JudgeRequest request;
    request.build.text = text;
    request.build.file = S.FULLFILENAME;
    request.build.folder = dirWithoutSeparator(S.FULLFILENAME);
    request.build.compilerFolder = S.FPC_PATH;
    // getenv gives null for an unset variable, which a std::string cannot be made from.
    const char* path = std::getenv("PATH");
    request.build.pathList = path ? path : "";
    request.tests = tests_;
    // Later checks reuse the same window, and begin() sets it up for the new set.
    if (!results_) {
        results_ = std::make_unique<dialogs::TestResults>();
        results_->onStop = [this] { stop(); };
    }
    results_->begin(tests_.tests.size(), S.FULLFILENAME);
    results_->present(owner_);
    done_ = passed_ = 0;
    // updateReady drops whatever arrives while this is false.
    running_ = true;
    status_("Сборка программы для проверки на тестах…");
    judge_.start(std::move(request));
}

void TestCheck::stop() {
    if (!running_) return;
    // Cleared before anything else, so a repeated stop returns at the guard and updates still on
    // their way are ignored.
    running_ = false;
    judge_.cancel();
    if (results_) results_->stopped();
    status_("Проверка на тестах остановлена");
}

void TestCheck::updateReady() {
    // Taken even when no check runs, so what a cancelled one left behind is consumed without being
    // shown.
    auto update = judge_.take();
    if (!update || !running_) return;
    // Results are counted before the stage is looked at, so those arriving together with Done are
    // in its totals.
    for (const auto& outcome : update->results) {
        if (outcome.index < tests_.tests.size()) results_->add(outcome, tests_.tests[outcome.index]);
        ++done_;
        if (outcome.verdict == Verdict::Ok) ++passed_;
    }
    switch (update->stage) {
    case JudgeStage::Building: break;
    case JudgeStage::Testing: status_(progress(done_ + 1, tests_.tests.size())); break;
    case JudgeStage::Done:
        // With the flag down first, Esc goes back to the editor and stop() does nothing, so the
        // final status text stays.
        running_ = false;
        results_->finish();
        status_("Проверка на тестах: пройдено " + std::to_string(passed_) + " из " + std::to_string(tests_.tests.size()));
        break;
    case JudgeStage::BuildFailed:
        running_ = false;
        showBuildFailure(update->build);
        status_("Проверка на тестах: программа не скомпилирована");
        break;
    case JudgeStage::Failed:
        running_ = false;
        results_->stopped();
        status_("Проверка на тестах не удалась: не создать временную папку или процесс");
        break;
    }
}

void TestCheck::showBuildFailure(const BuildOutcome& build) {
    std::string text;
    switch (build.status) {
    case BuildStatus::NoCompiler:
        // An empty FPC_PATH means no compiler folder is set, so the message names PATH instead of
        // a folder.
        text =
            S.FPC_PATH.empty() ? "Компилятор fpc не найден (PATH)." : "Компилятор fpc не найден в папке \"" + S.FPC_PATH + "\".";
        break;
    case BuildStatus::TimedOut: text = "Компилятор не закончил работу вовремя и был остановлен."; break;
    case BuildStatus::SystemFailed: text = "Не удалось запустить компилятор."; break;
    default:
        for (const auto& m : build.messages) {
            text += baseName(m.file.empty() ? S.FULLFILENAME : m.file) + "(" + std::to_string(m.line);
            if (m.column > 0) text += "," + std::to_string(m.column);
            // Worded as the marks in the text word them.
            text +=
                ") " + std::string(m.kind == CompilerMessage::Kind::Error ? "Ошибка" : "Предупреждение") + ": " + m.text + "\n";
        }
        // A failure that names no place: what fpc printed, as it printed it.
        if (text.empty()) text = build.output;
        break;
    }
    results_->buildFailed(text);
}

}  // namespace vemra::app
