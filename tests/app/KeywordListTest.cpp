// The keyword list dialog through the real menu: loading, finding, sorting, adding, saving and handing over.
#include "DialogSupport.h"
#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using test::TempDir;

struct KeywordsTest : MainWindowTest {
    dialogs::TForm4& dlg() { return *forms.Form4; }
    std::string file() { return progDir() + "key_pas.ini"; }
    void openFromMenu(const std::function<void(GtkWindow*)>& inside) {
        inDialog([&] { activateMenu(form().MainMenu1(), {"Сервис", "Список ключевых слов"}); }, inside);
    }
    void press(const char* caption) { clickButton(findButtonByLabel(GTK_WIDGET(dlg().window()), caption)); }
    // Types into the word field as a user does, after emptying it.
    void type(const std::string& text) {
        dlg().Edit1.setText("");
        typeMore(text);
    }
    // Types on at the end of the word field. Tests beside this one may have
    // taken the shared display's focus; a click on the dialog takes it back.
    void typeMore(const std::string& text) {
        if (!gtk_window_is_active(dlg().window())) showAndWait(GTK_WIDGET(dlg().window()));
        gtk_widget_grab_focus(dlg().Edit1.widget());
        gtk_editable_set_position(GTK_EDITABLE(dlg().Edit1.widget()), -1);
        typeText(dlg().Edit1.widget(), text);
    }
    int selected() { return dlg().ListBox1.selected(); }
    Lines items() { return dlg().ListBox1.items(); }
};

TEST_F(KeywordsTest, FindsWholeWordsWithoutRegardToCaseAndSortsEqualWordsTogether) {
    dir.write("prog dir/key_pas.ini", "begin\nend\nBegin");  // no break after the last line
    start();
    openFromMenu([&](GtkWindow* w) {
        docShot(w, "keywords");
        EXPECT_EQ(items(), (Lines{"begin", "end", "Begin"}));
        type("BEGI");
        EXPECT_EQ(selected(), -1) << "no entry until the whole word is typed";
        typeMore("N");
        EXPECT_EQ(selected(), 0) << "the first equal entry from the top; typed: " << dlg().Edit1.text();
        dlg().Edit1.setText("END");
        dlg().ListBox1.select(-1);
        press("Поиск");
        EXPECT_EQ(selected(), 1);
        press("Сортировка");
        EXPECT_EQ(items(), (Lines{"begin", "Begin", "end"}));
        press("Поиск");
        EXPECT_EQ(selected(), 2);
    });
    EXPECT_EQ(TempDir::read(file()), "begin\nend\nBegin") << "sorting does not touch the file";
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeywordsTest, SavedWordsReachTheCompletionOnExitAndUnsavedOnesAreForgotten) {
    dir.write("prog dir/key_pas.ini", "end\r\n\r\nяблоко\r\nand\r\nАрбуз\r\n");
    start();
    const Lines before = form().SynEdit1().completionWords();
    openFromMenu([&](GtkWindow* w) {
        EXPECT_EQ(items(), (Lines{"end", "", "яблоко", "and", "Арбуз"}));
        type("x");
        dlg().Edit1.setText("");
        EXPECT_EQ(selected(), 1) << "an emptied field finds the blank line";
        press("Сортировка");
        EXPECT_EQ(items(), (Lines{"", "and", "end", "Арбуз", "яблоко"}));
        type("Begin");
        press("Добавить");
        press("Добавить");
        EXPECT_EQ(items(), (Lines{"", "and", "Begin", "Begin", "end", "Арбуз", "яблоко"}))
            << "between and and end, duplicates kept";
        EXPECT_EQ(dlg().Edit1.text(), "Begin");
        type("БОРЩ");
        press("Добавить");
        ASSERT_EQ(items().size(), 8u);
        EXPECT_EQ(items()[6], "БОРЩ");
        press("Сохранить");
        EXPECT_EQ(form().SynEdit1().completionWords(), before) << "saving alone hands nothing over";
        press("Выход");
        EXPECT_FALSE(shown(w));
    });
    const Lines saved{"", "and", "Begin", "Begin", "end", "Арбуз", "БОРЩ", "яблоко"};
    EXPECT_EQ(TempDir::read(file()), joinLinesLf(saved));
    EXPECT_EQ(form().SynEdit1().completionWords(), saved);

    // The sorted switch outlives the window; a load puts the file's lines in order.
    dir.write("prog dir/key_pas.ini", "zeta\nAlpha\nmid\n");
    openFromMenu([&](GtkWindow* w) {
        EXPECT_EQ(items(), (Lines{"Alpha", "mid", "zeta"}));
        press("Удалить");
        EXPECT_EQ(items().size(), 3u) << "nothing selected, nothing deleted";
        type("MID");
        press("Удалить");
        EXPECT_EQ(items(), (Lines{"Alpha", "zeta"}));
        EXPECT_EQ(selected(), -1);
        type("unsaved");
        press("Добавить");
        // Closed by the title bar; the change is dropped on purpose.
        answerNextDialog([](GtkWindow* box) { clickButton(findButtonByLabel(GTK_WIDGET(box), "Нет")); });
        closeByTitleBar(w);
        EXPECT_FALSE(dialogAnswerPending()) << "no question came up";
        EXPECT_FALSE(shown(w));
    });
    openFromMenu([&](GtkWindow*) { EXPECT_EQ(items(), (Lines{"Alpha", "mid", "zeta"})); });
    EXPECT_EQ(TempDir::read(file()), "zeta\nAlpha\nmid\n");
    EXPECT_EQ(form().SynEdit1().completionWords(), saved) << "closing by the title bar hands nothing over";
    EXPECT_TRUE(errors.empty());
}

// The error box gives the activation back to the dialog when it closes, and
// every activation loads the file: a missing file must still be reported
// only once, not in an endless row of boxes.
TEST_F(KeywordsTest, AMissingFileIsReportedOnceAndTheListKeepsWhatItShowed) {
    dir.write("prog dir/key_pas.ini", "a\nb\n");
    start();
    const Lines before = form().SynEdit1().completionWords();
    std::vector<std::string> messages;
    // The real box for the first two reports; a third one would prove a
    // loop, and is only counted so that the test ends.
    widgets::ErrorReport::setHandler([&](const std::string& m) {
        messages.push_back(m);
        if (messages.size() <= 2) widgets::ErrorReport::showBox(m);
    });
    // A window manager gives the box the focus, so the dialog loses it; no
    // window manager runs here, so the answer does that first.
    std::function<void(GtkWindow*)> pressOk = [&](GtkWindow* box) {
        if (messages.size() < 2) answerNextDialog(pressOk);
        showAndWait(GTK_WIDGET(box));
        clickButton(findButtonByLabel(GTK_WIDGET(box), "OK"));
    };
    openFromMenu([&](GtkWindow* w) {
        EXPECT_EQ(items(), (Lines{"a", "b"}));
        std::filesystem::remove(file());
        answerNextDialog(pressOk);
        press("Выход");  // reading the file to hand it over fails: the first box
        // Closing the box gives the activation back, which loads the file.
        // Where another test holds the display's focus, a click gives it.
        if (!pumpUntil([&] { return messages.size() >= 2; }, 2000)) showAndWait(GTK_WIDGET(w));
        pumpUntil([&] { return messages.size() >= 2 && !dialogAnswerPending(); });
        showAndWait(GTK_WIDGET(w));  // activated once more: the same failure is not shown again
        pump(300);
        EXPECT_TRUE(shown(w)) << "a failed hand-over leaves the dialog open";
        EXPECT_EQ(items(), (Lines{"a", "b"}));
    });
    ASSERT_EQ(messages.size(), 2u) << "the hand-over's failure, then the load's, once";
    for (const auto& m : messages) EXPECT_NE(m.find(file()), std::string::npos) << m;
    EXPECT_EQ(form().SynEdit1().completionWords(), before) << "the completion kept its list";

    // Opened again, the dialog reports the missing file again, once.
    openFromMenu([&](GtkWindow*) { EXPECT_EQ(items(), (Lines{"a", "b"})); });
    EXPECT_EQ(messages.size(), 3u);
}

// A word list another user could change is never shown nor handed over:
// the status bar names it, as at start-up, and no error box comes up.
TEST_F(KeywordsTest, AListOthersCouldChangeIsNamedInTheStatusBarAndNeverUsed) {
    dir.write("prog dir/key_pas.ini", "begin\nend\n");
    start();
    form().SynEdit1().setCompletionWords({"kept"});
    const std::string note = "Файл " + file() + " не использован: его может изменить другой пользователь";
    for (const mode_t mode : {0666, 0664}) {
        ::chmod(file().c_str(), mode);
        form().setStatusText("");
        openFromMenu([&](GtkWindow* w) {
            EXPECT_EQ(items(), Lines{}) << std::oct << mode;
            EXPECT_EQ(form().StatusBar1().simpleText(), note);
            form().setStatusText("");
            press("Выход");
            EXPECT_FALSE(shown(w));
        });
        EXPECT_EQ(form().StatusBar1().simpleText(), note) << "the hand-over names it too";
        EXPECT_EQ(form().SynEdit1().completionWords(), Lines{"kept"});
    }
    ::chmod(file().c_str(), 0644);
    openFromMenu([&](GtkWindow*) { EXPECT_EQ(items(), (Lines{"begin", "end"})); });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The keys a teacher expects, and a question before unsaved words are dropped.
TEST_F(KeywordsTest, EnterAddsDeleteRemovesAndLeavingWithChangesAsks) {
    dir.write("prog dir/key_pas.ini", "begin\nend\n");
    start();
    const Lines before = form().SynEdit1().completionWords();
    // Answers the question that must come up with `button`, noting its text.
    std::string question;
    auto answer = [&](const char* button) {
        question.clear();
        answerNextDialog([&question, button](GtkWindow* box) {
            const auto labels = labelTexts(GTK_WIDGET(box));
            question = labels.empty() ? "" : labels.front();
            for (const char* b : {"Да", "Нет", "Отмена"}) EXPECT_NE(findButtonByLabel(GTK_WIDGET(box), b), nullptr) << b;
            clickButton(findButtonByLabel(GTK_WIDGET(box), button));
        });
    };
    openFromMenu([&](GtkWindow* w) {
        type("repeat\n");  // Enter in the field
        EXPECT_EQ(items(), (Lines{"begin", "end", "repeat"}));
        gtk_widget_grab_focus(dlg().ListBox1.widget());
        dlg().ListBox1.select(0);
        sendKey(dlg().ListBox1.widget(), GDK_KEY_Delete);
        EXPECT_EQ(items(), (Lines{"end", "repeat"}));

        // Esc, like "Выход", asks first; "Отмена" keeps the window and the words.
        answer("Отмена");
        sendKey(dlg().ListBox1.widget(), GDK_KEY_Escape);
        EXPECT_FALSE(dialogAnswerPending()) << "Esc asked nothing";
        EXPECT_EQ(question, "Сохранить изменения в списке слов?");
        showAndWait(GTK_WIDGET(w));  // the activation it gets back must not reload the file
        EXPECT_TRUE(shown(w));
        EXPECT_EQ(items(), (Lines{"end", "repeat"}));
        // "Да" saves, then "Выход" hands the saved words over.
        answer("Да");
        press("Выход");
        EXPECT_FALSE(dialogAnswerPending());
        EXPECT_FALSE(shown(w));
    });
    EXPECT_EQ(TempDir::read(file()), "end\nrepeat\n");
    EXPECT_EQ(form().SynEdit1().completionWords(), (Lines{"end", "repeat"}));

    // Nothing changed: Esc closes without a question.
    openFromMenu([&](GtkWindow* w) {
        sendKey(dlg().ListBox1.widget(), GDK_KEY_Escape);
        EXPECT_FALSE(shown(w));
    });
    // "Нет" drops the change: the next showing has the file's words.
    openFromMenu([&](GtkWindow* w) {
        type("while");
        press("Добавить");
        answer("Нет");
        press("Выход");
        EXPECT_FALSE(dialogAnswerPending());
        EXPECT_FALSE(shown(w));
    });
    openFromMenu([&](GtkWindow*) { EXPECT_EQ(items(), (Lines{"end", "repeat"})); });
    EXPECT_EQ(TempDir::read(file()), "end\nrepeat\n");
    EXPECT_NE(before, form().SynEdit1().completionWords());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vemra::app
