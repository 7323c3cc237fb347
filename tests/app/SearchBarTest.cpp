// Find, replace and go to line in the main window, driven by their keys and the bar's own fields and buttons.
#include <fstream>

#include "MainWindowFixture.h"

namespace vemra::app {
namespace {

using namespace vemra::test;
using editor::Line;
using editor::Position;

// These tests drive the search bar through key events and clicks, then read the result back from
// the editor model, the bar's note and the status bar. The helpers turn that state into short
// strings and pixel counts, so one comparison covers a whole selection. Lines count from 0 and
// offsets are in bytes, so a Cyrillic letter counts as two. Some results come with the key itself,
// while the count and matches far down a long text come from idle work, so tests that need those
// pump the main loop first.
class SearchBarTest : public MainWindowTest {
protected:
    editor::SearchBar& bar() { return form().SearchBar1(); }
    editor::EditorModel& model() { return form().SynEdit1().model(); }
    // The selection as "line:begin-end" (lines from 0), "" without one.
    std::string selection() {
        // The empty string lets a test compare "nothing selected" the same way as a real range.
        if (!model().hasSelection()) return "";
        // A selection within one line gives "3:2-9"; one that ends on another line names that line
        // too, as in "1:0-2:4".
        const Position a = model().selectionStart(), b = model().selectionEnd();
        return std::to_string(a.line.value) + ":" + std::to_string(a.byte.value) + "-" +
               (b.line == a.line ? "" : std::to_string(b.line.value) + ":") + std::to_string(b.byte.value);
    }
    // The count may arrive after the key that asked for it, so this waits for the text. Where a
    // test reads note() directly, it expects the message to be there already.
    bool noteIs(const std::string& text) {
        return pumpUntil([&] { return bar().note() == text; });
    }
    std::string status() { return form().StatusBar1().simpleText(); }
    // Types into a field emptied first. Typing over the field's selection
    // would not do: another program on the display taking the primary
    // selection takes the field's selection away with it.
    static void retype(GtkWidget* field, const std::string& text) {
        // The focus comes first, so the keys typed below land in this field. Emptying it is a
        // change of its own: the bar sees an empty search before the first letter of the new one.
        gtk_widget_grab_focus(field);
        gtk_entry_set_text(GTK_ENTRY(field), "");
        typeText(field, text);
    }
    // Ctrl+H, both fields typed into, "Заменить все" clicked.
    void replaceAllTyped(const std::string& what, const std::string& with) {
        sendKey(editorArea(), GDK_KEY_h, GDK_CONTROL_MASK);
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // to its own checks.
        ASSERT_TRUE(gtk_widget_get_visible(bar().replaceField()));
        retype(bar().findField(), what);
        retype(bar().replaceField(), with);
        clickButton(bar().replaceAllButton());
    }
    // Soft yellow pixels over `chars` characters at a line's column.
    int yellowAt(Line line, int column, int chars) {
        // The snapshot belongs to this function and is released below, after the pixels are
        // counted.
        GdkPixbuf* pix = widgetSnapshot(editorArea());
        // The column is turned into a point by the editor itself, so scrolling and margins need no
        // arithmetic here.
        const auto [x, y] = form().SynEdit1().pointOf(line, editor::Column(column));
        const auto& p = form().SynEdit1().painter();
        // The area is one line high and `chars` characters wide: yellowAt(Line(2), 2, 7) covers
        // just "writeln" in "  writeln(1);". The blue bounds leave out a white background, whose
        // blue is 255, and dark text.
        const int n = countPixels(pix, x, y, chars * p.charWidth(), p.lineHeight(),
                                  [](int r, int g, int b) { return r > 240 && g > 225 && b > 100 && b < 200; });
        g_object_unref(pix);
        return n;
    }
};

TEST_F(SearchBarTest, CtrlFFindsAsThePupilTypesHighlightsF3WrapsAndEscClosesLeavingTheSelection) {
    start();
    setText({"program p;", "begin", "  writeln(1);", "  WriteLn(2);", "  Writeln(3)", "end."});
    form().SynEdit1().refresh();
    model().setSelection({Line(3), editor::Byte(0)}, {Line(3), editor::Byte(0)});
    sendKey(editorArea(), GDK_KEY_f, GDK_CONTROL_MASK);
    ASSERT_TRUE(bar().shown());
    ASSERT_TRUE(gtk_widget_is_focus(bar().findField()));
    typeText(bar().findField(), "writeln");
    // The first match from the caret, the others highlighted, and the count.
    EXPECT_EQ(selection(), "3:2-9");
    EXPECT_TRUE(noteIs("2 из 3")) << bar().note();
    // The highlights are checked in the painted picture, so the editor needs time to repaint
    // before the snapshot.
    pump(50);
    EXPECT_GT(yellowAt(Line(2), 2, 7), 20);
    EXPECT_GT(yellowAt(Line(4), 2, 7), 20);
    // The check on "begin", which does not match, shows that the yellow counted above comes from
    // the highlights and not from the background.
    EXPECT_EQ(yellowAt(Line(1), 0, 5), 0);

    sendKey(bar().findField(), GDK_KEY_F3);
    EXPECT_EQ(selection(), "4:2-9");
    sendKey(bar().findField(), GDK_KEY_Return);
    EXPECT_EQ(selection(), "2:2-9") << "round the end";
    EXPECT_EQ(status(), "Поиск продолжен с начала текста");
    sendKey(bar().findField(), GDK_KEY_F3, GDK_SHIFT_MASK);
    EXPECT_EQ(selection(), "4:2-9");
    EXPECT_EQ(status(), "Поиск продолжен с конца текста");
    sendKey(bar().findField(), GDK_KEY_Return, GDK_SHIFT_MASK);
    EXPECT_EQ(selection(), "3:2-9");
    EXPECT_TRUE(noteIs("2 из 3")) << bar().note();

    // Case and whole word narrow it down.
    clickButton(bar().matchCaseBox());
    EXPECT_TRUE(noteIs("1 из 1")) << bar().note();
    EXPECT_EQ(selection(), "2:2-9");

    sendKey(bar().findField(), GDK_KEY_Escape);
    EXPECT_FALSE(bar().shown());
    EXPECT_TRUE(gtk_widget_is_focus(editorArea()));
    EXPECT_EQ(selection(), "2:2-9");
    pump(50);
    EXPECT_EQ(yellowAt(Line(4), 2, 7), 0) << "the highlights go with the bar";
    // F3 goes on with the last search, the bar closed.
    sendKey(editorArea(), GDK_KEY_F3);
    EXPECT_EQ(selection(), "2:2-9") << "the only match, found again round the end";
}

TEST_F(SearchBarTest, EscClosesTheBarWhereverAClickLeftTheFocus) {
    start();
    setText({"x := x + 1;", "writeln(x);"});
    form().SynEdit1().refresh();
    sendKey(editorArea(), GDK_KEY_h, GDK_CONTROL_MASK);
    typeText(bar().findField(), "x");
    // A click with the pointer, not an activation: the focus goes where the pupil clicked.
    for (GtkWidget* part :
         {bar().matchCaseBox(), bar().wholeWordBox(), bar().regexBox(), bar().replaceButton(), bar().replaceAllButton()}) {
        SCOPED_TRACE(gtk_button_get_label(GTK_BUTTON(part)));
        // The first round finds the bar opened above; each later one has to open it again, because
        // the round before ended with Esc.
        if (!bar().shown()) sendKey(editorArea(), GDK_KEY_h, GDK_CONTROL_MASK);
        ASSERT_TRUE(bar().shown());
        GtkAllocation a;
        gtk_widget_get_allocation(part, &a);
        clickAt(part, a.width / 2, a.height / 2);
        // Without this the test would prove little: Esc has to start from the clicked part and not
        // from the field.
        ASSERT_TRUE(gtk_widget_is_focus(part));
        // Read after the click, because the click itself may move the selection: "Заменить" goes
        // on to the next match, for example. Esc alone must leave it as it is.
        const std::string selected = selection();
        sendKey(part, GDK_KEY_Escape);
        EXPECT_FALSE(bar().shown());
        EXPECT_TRUE(gtk_widget_is_focus(editorArea()));
        EXPECT_EQ(selection(), selected) << "the selection stays";
    }
    // Enter in a field goes on as before; Esc there closes too.
    sendKey(editorArea(), GDK_KEY_f, GDK_CONTROL_MASK);
    retype(bar().findField(), "writeln");
    EXPECT_EQ(selection(), "1:0-7");
    // There is a single match, so Enter comes back to it and the selection reads the same
    // afterwards.
    sendKey(bar().findField(), GDK_KEY_Return);
    EXPECT_TRUE(bar().shown());
    sendKey(bar().findField(), GDK_KEY_Escape);
    EXPECT_FALSE(bar().shown());
    EXPECT_EQ(selection(), "1:0-7");
}

TEST_F(SearchBarTest, AKeyInTheFieldSearchesTheViewAtOnceAndTheRestOfALongTextWhenIdle) {
    start();
    // The text is far longer than a screen, with one match near the top and one on the very last
    // line. That separates what is searched with the key from what waits for idle time.
    std::vector<std::string> lines(20000, "  x := x + 1;");
    lines[3] = "  near := 1;";
    lines.back() = "  far := 1;";
    setText(lines);
    form().SynEdit1().refresh();
    sendKey(editorArea(), GDK_KEY_f, GDK_CONTROL_MASK);
    // The key's own handler, without the idle moments after it.
    const auto typed = [&](const char* word) {
        // Direct edits of the entry run its change handlers before they return and do not turn the
        // main loop, as sent keys might. The word goes in as one insertion, so there is no search
        // for "f" or "fa" first.
        gtk_editable_delete_text(GTK_EDITABLE(bar().findField()), 0, -1);
        gint at = 0;
        gtk_editable_insert_text(GTK_EDITABLE(bar().findField()), word, -1, &at);
    };
    typed("near");
    EXPECT_EQ(selection(), "3:2-6") << "a match in sight is selected with the key";
    typed("far");
    // The old selection is still there because the last line has not been reached yet. Pumping
    // below lets the idle search get to it.
    EXPECT_EQ(selection(), "3:2-6") << "the key returned before the long text was searched";
    ASSERT_TRUE(pumpUntil([&] { return selection() == "19999:2-5"; })) << selection();
    EXPECT_TRUE(noteIs("1 из 1")) << bar().note();
    // Another key meanwhile: the search from the caret starts over for it.
    typed("far");
    typed("near");
    pump();
    EXPECT_EQ(selection(), "3:2-6");
}

TEST_F(SearchBarTest, CyrillicFoldsBadExpressionsSayWhyAndAnEmptyFieldDoesNothing) {
    start();
    setText({"Ёлка ёлка", "ЁЛКА"});
    form().SynEdit1().refresh();
    sendKey(editorArea(), GDK_KEY_f, GDK_CONTROL_MASK);
    typeText(bar().findField(), "ёлКа");
    // Four Cyrillic letters of two bytes each make 8. The two other matches are the second word of
    // this line and the whole of the next, which gives the three in the note.
    EXPECT_EQ(selection(), "0:0-8");
    EXPECT_TRUE(noteIs("1 из 3")) << bar().note();

    clickButton(bar().regexBox());
    // The open parenthesis makes the expression invalid, and the field passes only through "" and
    // "(" on the way, so no valid search can move the selection.
    retype(bar().findField(), "(ё");
    // GRegex's own message, whatever its words.
    EXPECT_FALSE(bar().note().empty());
    // The error must replace the count and must not pass for a search that found nothing, so both
    // of those texts are ruled out.
    EXPECT_EQ(bar().note().find(" из "), std::string::npos) << bar().note();
    EXPECT_NE(bar().note(), "Не найдено");
    EXPECT_EQ(selection(), "0:0-8") << "a bad expression searches nothing";

    // One BackSpace takes the letter and the next the parenthesis. The error has to go with the
    // last character.
    sendKey(bar().findField(), GDK_KEY_BackSpace);
    sendKey(bar().findField(), GDK_KEY_BackSpace);
    EXPECT_EQ(bar().note(), "");
    sendKey(bar().findField(), GDK_KEY_Return);
    EXPECT_EQ(selection(), "0:0-8") << "an empty search does nothing";
}

TEST_F(SearchBarTest, CtrlHReplaceAllIsOneUndoStepAndReplaceGoesOneAtATime) {
    start();
    setText({"x := x + 1;", "writeln(x);", "y := 2;"});
    form().SynEdit1().refresh();
    // The x occurs twice on the first line and once on the second, hence the 3 in the status. The
    // third line has none and must stay as it is.
    replaceAllTyped("x", "сумма");
    EXPECT_EQ(text(), (std::vector<std::string>{"сумма := сумма + 1;", "writeln(сумма);", "y := 2;"}));
    EXPECT_EQ(status(), "Заменено: 3");
    // Esc hands the focus back to the editor, where Ctrl+Z is meant to act.
    sendKey(bar().findField(), GDK_KEY_Escape);
    // A single undo has to bring back all three replacements on both lines.
    sendKey(editorArea(), GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(text(), (std::vector<std::string>{"x := x + 1;", "writeln(x);", "y := 2;"}));

    // "Заменить" replaces the selected match and selects the next one.
    model().setSelection({Line(0), editor::Byte(0)}, {Line(0), editor::Byte(0)});
    sendKey(editorArea(), GDK_KEY_h, GDK_CONTROL_MASK);
    // Neither field is typed into again: the bar reopens with "x", and the first match from the
    // caret is selected at once.
    EXPECT_EQ(selection(), "0:0-1");
    clickButton(bar().replaceButton());
    EXPECT_EQ(text()[0], "сумма := x + 1;");
    // "сумма" takes 10 bytes and " := " another 4, so the next x begins at byte 14. The inserted
    // word itself is not searched again.
    EXPECT_EQ(selection(), "0:14-15");
}

TEST_F(SearchBarTest, ReplaceAndReplaceAllInAColumnBlockKeepToIt) {
    start();
    // Alt+Shift+Down and Right select a column block, as the pupil does.
    const auto selectBlock = [&] {
        setText({"aaaa", "aaaa", "aaaa"});
        form().SynEdit1().refresh();
        // The caret starts after the first letter. Down adds the second line and the two Rights
        // widen the block to bytes 1-3, so it holds four of the twelve letters.
        model().setSelection({Line(0), editor::Byte(1)}, {Line(0), editor::Byte(1)});
        sendKey(editorArea(), GDK_KEY_Down, GdkModifierType(GDK_MOD1_MASK | GDK_SHIFT_MASK));
        sendKey(editorArea(), GDK_KEY_Right, GdkModifierType(GDK_MOD1_MASK | GDK_SHIFT_MASK));
        sendKey(editorArea(), GDK_KEY_Right, GdkModifierType(GDK_MOD1_MASK | GDK_SHIFT_MASK));
        // The mode is checked because an ordinary selection across two lines would cover other
        // text, and the steps below would mean nothing.
        ASSERT_EQ(model().selectionMode(), editor::SelectionMode::Column);
    };
    selectBlock();
    sendKey(editorArea(), GDK_KEY_h, GDK_CONTROL_MASK);
    typeText(bar().findField(), "a");
    gtk_widget_grab_focus(bar().replaceField());
    typeText(bar().replaceField(), "b");
    // "Заменить" first selects the block's first match, then replaces the
    // selected one and goes on to the next inside the block, never past it.
    const struct {
        std::vector<std::string> text;
        std::string selected;
    } steps[] = {
        {{"aaaa", "aaaa", "aaaa"}, "0:1-2"}, {{"abaa", "aaaa", "aaaa"}, "0:2-3"}, {{"abba", "aaaa", "aaaa"}, "1:1-2"},
        {{"abba", "abaa", "aaaa"}, "1:2-3"}, {{"abba", "abba", "aaaa"}, ""},      {{"abba", "abba", "aaaa"}, ""},
    };
    // Six clicks are needed for four letters: the first only selects, the next four replace, and
    // the last finds nothing left and must change nothing. The outer letters of the first two
    // lines and the whole third line still match "a", so any step outside the block would show.
    for (const auto& step : steps) {
        clickButton(bar().replaceButton());
        EXPECT_EQ(text(), step.text) << step.selected;
        EXPECT_EQ(selection(), step.selected);
    }
    sendKey(bar().replaceField(), GDK_KEY_Escape);

    // The text and the block are set up afresh, because the clicks above used up the matches.
    selectBlock();
    replaceAllTyped("a", "b");
    EXPECT_EQ(text(), (std::vector<std::string>{"abba", "abba", "aaaa"}));
    // Two lines of two letters each lie in the block.
    EXPECT_EQ(status(), "Заменено: 4");
}

TEST_F(SearchBarTest, CtrlGGoesToALineThroughAFoldAndShowsItNearTheMiddle) {
    start();
    std::vector<std::string> lines{"program p;", "procedure q;", "begin"};
    while (lines.size() < 150) lines.push_back("  x := " + std::to_string(lines.size() + 1) + ";");
    lines.push_back("end;");
    while (lines.size() < 300) lines.push_back("");
    setText(lines);
    form().SynEdit1().refresh();
    // The fold begins at "begin" and hides the body, so the target line has no row of its own
    // until it is opened.
    model().toggleFold(Line(2));
    ASSERT_TRUE(model().folds().hidden(Line(111)));
    sendKey(editorArea(), GDK_KEY_g, GDK_CONTROL_MASK);
    ASSERT_TRUE(gtk_widget_is_focus(bar().lineField()));
    // The newline acts as Enter. The field counts from 1 and the model from 0, so 112 becomes
    // Line(111).
    typeText(bar().lineField(), "112\n");
    EXPECT_FALSE(bar().shown());
    EXPECT_EQ(model().caret(), (Position{Line(111), editor::Byte(0)}));
    EXPECT_FALSE(model().folds().hidden(Line(111)));
    // The distance is taken in rows, not lines, because folded lines take up no row.
    const int64_t shownAt = model().rowOf(Line(111)) - model().rowOf(model().topLine());
    EXPECT_NEAR(static_cast<double>(shownAt), model().pageHeight() / 2.0, 1.5);

    // As compiler messages give it, line and column; a bad number goes nowhere.
    sendKey(editorArea(), GDK_KEY_g, GDK_CONTROL_MASK);
    typeText(bar().lineField(), "3:4\n");
    EXPECT_EQ(model().caret(), (Position{Line(2), editor::Byte(3)}));
    sendKey(editorArea(), GDK_KEY_g, GDK_CONTROL_MASK);
    typeText(bar().lineField(), "abc\n");
    EXPECT_TRUE(bar().shown());
    // The range in the message is the length of this text, 300 lines. The bar stays open so the
    // number can be corrected, and the caret keeps its place.
    EXPECT_EQ(bar().note(), "Номер строки: от 1 до 300");
    EXPECT_EQ(model().caret(), (Position{Line(2), editor::Byte(3)}));
}

TEST_F(SearchBarTest, AMatchInsideAFoldUnfoldsIt) {
    start();
    setText({"program p;", "procedure q;", "begin", "  x := 1;", "  hidden := 2;", "end;", "begin", "end."});
    form().SynEdit1().refresh();
    model().toggleFold(Line(2));
    ASSERT_TRUE(model().folds().hidden(Line(4)));
    sendKey(editorArea(), GDK_KEY_f, GDK_CONTROL_MASK);
    typeText(bar().findField(), "hidden");
    EXPECT_EQ(selection(), "4:2-8");
    EXPECT_FALSE(model().folds().hidden(Line(4)));
}

TEST_F(SearchBarTest, CtrlSSavesAndCtrlOOpens) {
    start();
    const std::string path = dir.file("work/prog.pas");
    { std::ofstream(path) << "begin\nend.\n"; }
    // The answer is arranged before the key that opens the dialog.
    answerFileDialog(path);
    sendKey(editorArea(), GDK_KEY_o, GDK_CONTROL_MASK);
    ASSERT_TRUE(pumpUntil([&] { return S.FULLFILENAME == path; }));
    EXPECT_EQ(text(), (std::vector<std::string>{"begin", "end."}));
    typeText(editorArea(), "x");
    sendKey(editorArea(), GDK_KEY_s, GDK_CONTROL_MASK);
    std::ifstream in(path);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The letter went in at the start of the text, where opening left the caret. The file is read
    // right after the key without pumping, so the save must be finished by then.
    EXPECT_EQ(saved, "xbegin\nend.\n");
    // Ctrl+N is still the editor's "insert line".
    sendKey(editorArea(), GDK_KEY_n, GDK_CONTROL_MASK);
    // Two lines were opened and Ctrl+N adds the third.
    EXPECT_EQ(text().size(), 3u);
}

}  // namespace
}  // namespace vemra::app
