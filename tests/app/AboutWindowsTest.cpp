// The About and Author windows from the "Справка" menu, opened twice in either order, and the hidden Form3.
#include "DialogSupport.h"
#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;

// Expected both in the Author window's Memo1 and in the About window's Memo3. Whole lists are
// compared, so a repeated, missing or reordered line fails.
const Lines kParticipants{
    "Координатор проекта - команда Vemra",
    "Программирование - команда Vemra",
    "Тестирование - команда Vemra",
};

struct AboutTest : MainWindowTest {
    // The checks go in as `inside`, handed to inDialog along with the menu action, because they
    // need the window while it is open.
    void openAbout(const std::function<void(GtkWindow*)>& inside) {
        inDialog([&] { activateMenu(form().MainMenu1(), {"Справка", "О программе"}); }, inside);
    }
    void openAuthor(const std::function<void(GtkWindow*)>& inside) {
        inDialog([&] { activateMenu(form().MainMenu1(), {"Справка", "Автор"}); }, inside);
    }
    dialogs::TForm5& about() { return *forms.Form5; }
    dialogs::TForm6& author() { return *forms.Form6; }
};

// One start() serves all four openings, so what one leaves behind meets the next. Author goes
// first to show that its list does not depend on About having filled anything.
TEST_F(AboutTest, AuthorFirstThenAboutTwiceThenAuthorAgain) {
    start();
    openAuthor([&](GtkWindow*) { EXPECT_EQ(author().Memo1.lines(), kParticipants) << "before About was ever shown"; });
    openAbout([&](GtkWindow* w) {
        docShot(w, "about");
        EXPECT_EQ(about().PageControl1.pageIndex(), 1) << "the project page comes first";
        EXPECT_EQ(about().Memo1.lines(), Lines{"  [Версия 0.063]  "});
        const Lines project = about().Memo2.lines();
        // Guards the indexing below. A failed ASSERT returns from this lambda only, so the page
        // change at its end is skipped and the later openings still run.
        ASSERT_EQ(project.size(), 4u);
        EXPECT_EQ(project[2], "Vemra - простой редактор free pascal файлов.");
        EXPECT_EQ(project[3], "Программа имеет версии для  ОС Windows, OC Linux");
        EXPECT_EQ(about().Memo3.lines(), kParticipants);
        for (auto* m : {&about().Memo1, &about().Memo2, &about().Memo3})
            EXPECT_FALSE(gtk_widget_get_sensitive(m->widget())) << "read-only, greyed";
        // Page 2 differs from the page 1 expected on first opening, so the second opening can tell
        // a kept page from a reset one.
        about().PageControl1.setPageIndex(2);
    });
    openAbout([&](GtkWindow*) {
        EXPECT_EQ(about().Memo1.lines(), Lines{"  [Версия 0.063]  "}) << "one version line, not two";
        EXPECT_EQ(about().PageControl1.pageIndex(), 2) << "the page chosen last stays";
    });
    openAuthor([&](GtkWindow*) {
        EXPECT_EQ(author().Memo1.lines(), kParticipants) << "copied afresh, not appended";
        EXPECT_FALSE(gtk_widget_get_sensitive(author().Memo1.widget()));
    });
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(forms.Form3->window())));
    EXPECT_STREQ(gtk_window_get_title(forms.Form3->window()), "Form3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AboutTest, EscClosesTheSettingsAboutAndAuthorWindows) {
    start();
    // A copy, not a reference, so a change made through the settings window would show in the
    // comparison at the end.
    const std::string before = S.FPC_PATH;
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"settings", [&] { clickButton(form().widget("SpeedButton9")); }},
        {"about",
         [&] {
             activateMenu(form().MainMenu1(), {"Справка", "О программе"});
         }},
        {"author",
         [&] {
             activateMenu(form().MainMenu1(), {"Справка", "Автор"});
         }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        inDialog(open, [](GtkWindow* w) {
            // The check follows the key inside the same callback, so Esc itself has to hide the
            // window.
            sendKey(GTK_WIDGET(w), GDK_KEY_Escape);
            EXPECT_FALSE(shown(w)) << "Esc left the window open";
        });
    }
    // Checked after the loop, on disk and then in memory, so it covers all three windows.
    EXPECT_FALSE(std::filesystem::exists(progDir() + "fpc.ini")) << "Esc in the settings saves nothing";
    EXPECT_EQ(S.FPC_PATH, before);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vemra::app
