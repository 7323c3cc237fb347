// Completion (Ctrl+Space) and word expansion (Shift+Space) in a real window, driven by real keys.
#include "editor/view/CompletionPopup.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>

#include "editor/view/EditorView.h"
#include "support/GuiHarness.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

using namespace vemra::test;

class CompletionPopupTest : public testing::Test {
protected:
    CompletionPopupTest() {
        gtk_window_set_default_size(GTK_WINDOW(window_), 600, 300);
        gtk_container_add(GTK_CONTAINER(window_), view_.widget());
        showAndWait(window_);
        view_.grabFocus();
        pump();
    }
    ~CompletionPopupTest() override {
        gtk_widget_destroy(window_);
        pump();
    }

    GtkWidget* area() { return view_.textArea(); }
    void key(guint keyval, int mods = 0) { sendKey(area(), keyval, GdkModifierType(mods)); }
    void complete() { key(GDK_KEY_space, GDK_CONTROL_MASK); }
    void expand() { key(GDK_KEY_space, GDK_SHIFT_MASK); }
    std::string line(int64_t i = 0) { return std::string(view_.lines().lineText(Line(i))); }
    // A one-line text with the caret `fromEnd` characters before its end.
    void start(const std::string& text, int fromEnd = 0) {
        typeText(area(), text);
        for (int i = 0; i < fromEnd; ++i) key(GDK_KEY_Left);
    }
    CompletionPopup& popup() { return view_.completion(); }
    bool shown() { return popup().isOpen() && popup().window() && gtk_widget_get_visible(popup().window()); }

    GtkWidget* window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    EditorView view_;
};

TEST_F(CompletionPopupTest, TheFirstMatchInListOrderIsSelectedAndTypingNarrowsIt) {
    view_.setCompletionWords({"writeln", "write", "while"});
    start("  WRI");
    complete();
    ASSERT_TRUE(shown());
    EXPECT_EQ(popup().selected(), 0u) << "writeln: the first match wins, not the shortest";
    EXPECT_EQ(line(), "  WRI") << "opening the list types nothing";

    // Typing goes into the text; Backspace and another letter move the selection.
    key(GDK_KEY_BackSpace);
    key(GDK_KEY_BackSpace);
    typeText(area(), "h");
    EXPECT_EQ(line(), "  Wh");
    EXPECT_TRUE(shown());
    EXPECT_EQ(popup().selected(), 2u);

    // The list's own keys move the selection; Enter puts it in as one undo step.
    key(GDK_KEY_Up);
    EXPECT_EQ(popup().selected(), 1u);
    key(GDK_KEY_Return);
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "  write");
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(window_)), area());
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(line(), "  Wh");
}

// Where a word ends is the core's; the list keeps its selection from one
// opening to the next, and Tab accepts like Enter.
TEST_F(CompletionPopupTest, TabAcceptsAndAWordMatchingNothingKeepsTheSelectionOfTheListBefore) {
    view_.setCompletionWords({"begin", "writeln", "write"});
    struct Case {
        std::string text;
        guint accept;
        std::string after;
    } cases[] = {
        {"a.wr", GDK_KEY_Tab, "a.writeln"},
        {"x := ", GDK_KEY_Return, "x := begin"},  // after a blank the first entry is selected
        {"a+wr", GDK_KEY_Return, "a+begin"},      // matches nothing: the selection stays where it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view_.lines().clear();
        start(c.text);
        complete();
        ASSERT_TRUE(shown());
        key(c.accept);
        EXPECT_FALSE(shown());
        EXPECT_EQ(line(), c.after);
    }
}

TEST_F(CompletionPopupTest, AcceptingReplacesTheWholeWordOrWithShiftItsLeftPart) {
    view_.setCompletionWords({"writeln", "write"});
    start("  writeXYZ;", 6);  // the caret between "wri" and "teXYZ"
    complete();
    key(GDK_KEY_Return);
    EXPECT_EQ(line(), "  writeln;");
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(line(), "  writeXYZ;");

    complete();
    key(GDK_KEY_Return, GDK_SHIFT_MASK);
    EXPECT_EQ(line(), "  writelnteXYZ;");
    typeText(area(), "!");  // the caret stands right after the entry
    EXPECT_EQ(line(), "  writeln!teXYZ;");
}

TEST_F(CompletionPopupTest, ASingleEntryGoesInAtOnceAndAnEmptyListDoesNothing) {
    view_.setCompletionWords({"program"});
    start("abc");
    complete();  // nothing selected before, nothing matches
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "abc");

    view_.lines().clear();
    start("pro");
    complete();
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "program");
    key(GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(line(), "pro");

    view_.setCompletionWords({});
    complete();
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "pro");
}

TEST_F(CompletionPopupTest, TheListSitsUnderTheCaretsLineMovesByPagesAndClosesOnEscapeOrAClickElsewhere) {
    Lines words;
    for (int i = 0; i < 40; ++i) words.push_back("word" + std::to_string(100 + i));
    view_.setCompletionWords(words);
    start("  x := wo");
    complete();
    ASSERT_TRUE(shown());

    // Just below the caret's line, at the caret, 262 pixels wide on a 96 dpi screen.
    const auto [cx, cy] = view_.pointOf(Line(0), view_.model().caretColumn());
    int ax = 0, ay = 0, px = 0, py = 0;
    gdk_window_get_origin(gtk_widget_get_window(area()), &ax, &ay);
    gdk_window_get_origin(gtk_widget_get_window(popup().window()), &px, &py);
    EXPECT_EQ(px, ax + cx);
    EXPECT_EQ(py, ay + cy + view_.painter().lineHeight() + 1);
    GtkAllocation a;
    gtk_widget_get_allocation(popup().window(), &a);
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    EXPECT_EQ(a.width, std::lround(CompletionPopup::kWidth * (dpi > 0 ? dpi / 96 : 1)));
    EXPECT_GE(a.height, CompletionPopup::kRows * popup().rowHeight());
    ASSERT_TRUE(pumpUntil([&] { return popup().exposures() > 0; }));

    key(GDK_KEY_Page_Down);
    EXPECT_EQ(popup().selected(), 15u);
    key(GDK_KEY_End);
    EXPECT_EQ(popup().selected(), 39u);
    EXPECT_EQ(popup().topRow(), 25u) << "the selection is scrolled into view";
    key(GDK_KEY_Home);
    EXPECT_EQ(popup().selected(), 0u);
    EXPECT_EQ(popup().topRow(), 0u);
    key(GDK_KEY_Escape);
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "  x := wo");

    // A click elsewhere closes the list and changes nothing.
    complete();
    ASSERT_TRUE(shown());
    clickAt(area(), 300, 200);
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "  x := wo");
    // Typing after the list was closed is plain typing again.
    key(GDK_KEY_End);
    typeText(area(), "r");
    EXPECT_EQ(line(), "  x := wor");

    // A blank ends the word and the list with it.
    complete();
    typeText(area(), " ");
    EXPECT_FALSE(shown());
    EXPECT_EQ(line(), "  x := wor ");
}

// Which words go is the core's; the key is taken even when none does.
TEST_F(CompletionPopupTest, ShiftSpaceRemovesAnExpansionWordAndNeverTypesABlank) {
    struct Case {
        std::string text;
        std::string after;
    } cases[] = {
        {"  cout", "  "},
        {"  counter", "  counter"},
        {"x ", "x "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view_.lines().clear();
        vemra::test::openText(view_.lines(), c.text + "\n");
        view_.model().setSelection({Line(0), Byte(static_cast<int64_t>(c.text.size()))},
                                   {Line(0), Byte(static_cast<int64_t>(c.text.size()))});
        expand();
        EXPECT_EQ(line(), c.after);
        if (c.after != c.text) {
            key(GDK_KEY_z, GDK_CONTROL_MASK);
            EXPECT_EQ(line(), c.text);
        }
    }
}

}  // namespace
}  // namespace vemra::editor
