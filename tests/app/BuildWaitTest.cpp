// While a build step's terminal is waited for, the window keeps drawing, says what it waits for and takes no input.
#include <filesystem>
#include <fstream>

#include "FakeTerminalTest.h"
#include "widgets/MessageBox.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// Steps run by the main loop the window waits in, one after another, each
// until it reports that it is done; the last one lets the terminal end.
class DuringTheWait {
public:
    explicit DuringTheWait(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        id_ = g_timeout_add(20, &DuringTheWait::tick, this);
    }
    ~DuringTheWait() {
        if (id_) g_source_remove(id_);
    }
    bool finished() const { return next_ == steps_.size(); }

private:
    static gboolean tick(gpointer self) {
        auto& d = *static_cast<DuringTheWait*>(self);
        while (d.next_ < d.steps_.size() && d.steps_[d.next_]()) ++d.next_;
        if (!d.finished()) return G_SOURCE_CONTINUE;
        d.id_ = 0;
        return G_SOURCE_REMOVE;
    }
    std::vector<std::function<bool()>> steps_;
    size_t next_ = 0;
    guint id_ = 0;
};

// In place of fpc, a compiler that runs until `release` exists, as one stuck
// on an error would until the test lets it end.
void compilerThatWaitsFor(test::ToolBin& bin, const std::string& release) {
    bin.remove("fpc");
    const std::string fpc = bin.path() + "/fpc";
    std::ofstream(fpc) << "#!/bin/bash\nwhile [[ ! -e '" << release << "' ]]; do /bin/sleep 0.05; done\n";
    std::filesystem::permissions(fpc, std::filesystem::perms(0755));
}

gboolean countExpose(GtkWidget*, GdkEventExpose*, gpointer count) {
    ++*static_cast<int*>(count);
    return FALSE;
}

TEST_F(FakeTerminalTest, TheWindowRepaintsAndRefusesInputWhileTheCompilerRuns) {
    const std::string release = dir.file("release");
    compilerThatWaitsFor(bin, release);
    const std::string source = dir.write("work/lab.pas", "begin end.\n");
    startIn(progDir(), source);

    // The toolbar's compile button is drawn by GTK alone (the editor's own
    // handler ends every expose it gets, so nothing after it would count).
    int exposes = 0, exposesBefore = 0;
    g_signal_connect(form().widget("SpeedButton11"), "expose-event", G_CALLBACK(countExpose), &exposes);
    std::string statusDuring;
    DuringTheWait during({
        [&] {
            if (!form().waiting()) return false;
            statusDuring = form().StatusBar1().simpleText();
            exposesBefore = exposes;
            // As when another window moved off it: the whole window must be drawn again.
            gtk_widget_queue_draw(GTK_WIDGET(form().window()));
            return true;
        },
        [&] { return exposes > exposesBefore; },
        [&] {
            // A second build and typing into the file being compiled are both refused.
            sendKey(editorArea(), GDK_KEY_x);
            sendKey(editorArea(), GDK_KEY_F8);
            sendKey(editorArea(), GDK_KEY_F5, GDK_CONTROL_MASK);
            GtkWidget* compile = form().widget("SpeedButton11");
            GtkAllocation a;
            gtk_widget_get_allocation(compile, &a);
            clickAt(compile, a.width / 2, a.height / 2);
            std::ofstream{release};
            return true;
        },
    });
    press(GDK_KEY_F8);

    EXPECT_TRUE(during.finished()) << "F8 returned before its terminal ended";
    EXPECT_EQ(statusDuring, "Ожидание: компиляция…");
    EXPECT_GT(exposes, exposesBefore) << "the toolbar was not drawn during the wait";
    EXPECT_EQ(text(), (std::vector<std::string>{"begin end."}));
    EXPECT_EQ(newStarts().size(), 1u) << "only the first compile started";
    EXPECT_EQ(form().StatusBar1().simpleText(), "fpc lab.pas") << "the compile line comes back";
    EXPECT_FALSE(form().waiting());
    // Input is taken again at once.
    sendKey(editorArea(), GDK_KEY_x);
    EXPECT_EQ(text(), (std::vector<std::string>{"xbegin end."}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A teacher's script rewrites the file while F8 waits for the compiler, and
// the pupil comes back to the window then: the text stays what is being
// compiled, and the file is looked at once the wait is over.
TEST_F(FakeTerminalTest, AFileChangedWhileTheCompilerRunsIsLookedAtWhenTheWaitEnds) {
    const std::string release = dir.file("release");
    compilerThatWaitsFor(bin, release);
    const std::string source = dir.write("work/lab.pas", "begin end.\n");
    startIn(progDir(), source);

    std::vector<std::string> textDuring;
    bool askedDuring = false;
    bool later = false;  // an idle call after the window's own look would have run
    DuringTheWait during({
        [&] {
            if (!form().waiting()) return false;
            dir.write("work/lab.pas", "begin writeln(2) end.\n");
            answerNextDialog([&](GtkWindow* w) {
                askedDuring = std::string(gtk_widget_get_name(GTK_WIDGET(w))) == "QuestionBox";
                gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
            });
            focusAwayAndBack(GTK_WIDGET(form().window()));
            g_idle_add_full(
                G_PRIORITY_LOW,
                [](gpointer flag) -> gboolean {
                    *static_cast<bool*>(flag) = true;
                    return G_SOURCE_REMOVE;
                },
                &later, nullptr);
            return true;
        },
        [&] {
            if (!later) return false;
            textDuring = text();
            std::ofstream{release};
            return true;
        },
    });
    press(GDK_KEY_F8);

    ASSERT_TRUE(during.finished()) << "F8 returned before its terminal ended";
    EXPECT_EQ(textDuring, (std::vector<std::string>{"begin end."})) << "reloaded while the compiler ran";
    // Once the wait is over, the change is taken, as on any return to the window.
    EXPECT_TRUE(pumpUntil([&] { return text() == std::vector<std::string>{"begin writeln(2) end."}; }));
    EXPECT_EQ(form().StatusBar1().simpleText(), "Файл изменён на диске и загружен заново; «Отменить» вернёт прежний текст");
    // No question came at any time: one that did not is taken by a box of the test's own.
    if (dialogAnswerPending()) widgets::showMessage(form().window(), "probe");
    EXPECT_FALSE(askedDuring);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vemra::app
