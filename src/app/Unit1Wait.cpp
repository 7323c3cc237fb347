// Waiting for a build step's terminal without the window looking hung: it keeps drawing and takes no input.
#include <chrono>

#include "app/Unit1.h"
#include "widgets/MainLoopSource.h"

namespace vemra::app {

namespace {

// How often the end of the terminal is looked for; its watcher thread has
// already collected it, so this only bounds how late the window notices.
constexpr std::chrono::milliseconds kPoll{50};

// Input is refused for as long as it lives: clicks go to the status bar
// (which ignores them) through a grab, keys are swallowed by the window's own
// key handler while `waiting` holds.
class InputBlock {
public:
    InputBlock(GtkWidget* sink, bool& waiting) : sink_(sink), waiting_(waiting) {
        waiting_ = true;
        gtk_grab_add(sink_);
    }
    ~InputBlock() {
        gtk_grab_remove(sink_);
        waiting_ = false;
    }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

private:
    GtkWidget* sink_;
    bool& waiting_;
};

}  // namespace

void TForm1::waitFor(Process& p, const std::string& what) {
    if (!p.running()) return;
    const std::string shown = StatusBar1_.simpleText();
    {
        const InputBlock block(Form::widget("StatusBar1"), waiting_);
        setStatusText("Ожидание: " + what + "…");
        const std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE), &g_main_loop_unref);
        widgets::MainLoopSource poll;
        std::function<void()> check = [&] {
            if (p.running()) poll.startTimer(kPoll, check);
            else g_main_loop_quit(loop.get());
        };
        poll.startTimer(kPoll, check);
        g_main_loop_run(loop.get());
    }
    setStatusText(shown);
    // What the file on disk did meanwhile is looked at only now, after the
    // status line is back, so a note about a reload stays.
    diskFile_->waitEnded();
}

}  // namespace vemra::app
