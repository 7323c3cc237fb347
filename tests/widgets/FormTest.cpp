// Windows from layouts: names, scaling, radio-button rules, modal showing, activation, status text.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "support/GuiHarness.h"
#include "system/Error.h"
#include "widgets/Form.h"
#include "widgets/RadioButton.h"
#include "widgets/StatusBar.h"

namespace vemra::widgets {
namespace {

using namespace vemra::test;

Layout testLayout() {
    const std::string path = VEMRA_SOURCE_DIR "/tests/widgets/layouts/test.ui";
    std::ifstream in(path);
    return Layout::fromText("test", std::string(std::istreambuf_iterator<char>(in), {}));
}

struct TestForm : Form {
    TestForm() : Form(testLayout(), "TestForm") {}
    RadioButton r1{widget("RadioButton1"), widget("RadioNone")};
    RadioButton r2{widget("RadioButton2"), widget("RadioNone")};
};

TEST(Layout, WidgetsAnswerToTheirLayoutNamesAndMissingOnesAreErrors) {
    TestForm f;
    EXPECT_STREQ(gtk_widget_get_name(f.widget("RadioButton2")), "RadioButton2");
    EXPECT_EQ(findByName(GTK_WIDGET(f.window()), "StatusBar1"), f.widget("StatusBar1"));
    EXPECT_THROW(f.widget("Nothing"), Error);
    EXPECT_THROW(Layout::fromText("bad", "<interface><object class=\"NoSuchClass\" id=\"x\"/></interface>"), Error);
}

// Where RadioButton2 (designed at 80, 4, 72 x 23) ends up: x, y, width, height.
std::array<gint, 4> placeOfRadioButton2(const Layout& layout) {
    std::array<gint, 4> p{};
    gtk_container_child_get(GTK_CONTAINER(layout.widget("Panel1")), layout.widget("RadioButton2"), "x", &p[0], "y", &p[1],
                            nullptr);
    gtk_widget_get_size_request(layout.widget("RadioButton2"), &p[2], &p[3]);
    return p;
}

TEST(Layout, ScalesFixedPositionsAndSizes) {
    // A bare layout, not a Form: a Form has already scaled itself to
    // whatever screen the test runs on.
    const Layout layout = testLayout();
    GtkWidget* window = layout.widget("TestForm");
    Layout::scale(window, 1.5);
    EXPECT_EQ(placeOfRadioButton2(layout), (std::array<gint, 4>{120, 6, 108, 35}));
    gtk_widget_destroy(window);
}

TEST(Form, ScalesItsLayoutToTheScreenResolution) {
    // Designed at 96 dpi; the same on any screen, only the figures differ.
    TestForm f;
    const double factor = Layout::screenFactor();
    auto scaled = [&](int v) { return static_cast<gint>(std::lround(v * factor)); };
    EXPECT_EQ(placeOfRadioButton2(f.layout()), (std::array<gint, 4>{scaled(80), scaled(4), scaled(72), scaled(23)}));
}

TEST(RadioButton, CheckingRunsClickOnceAndUncheckingRunsNone) {
    TestForm f;
    int click1 = 0, click2 = 0, change1 = 0;
    f.r1.onClick = [&] { ++click1; };
    f.r1.onChange = [&] { ++change1; };
    f.r2.onClick = [&] { ++click2; };

    f.r1.setChecked(true);
    EXPECT_EQ(click1, 1);
    f.r1.setChecked(true);  // already checked: nothing
    EXPECT_EQ(click1, 1);
    f.r2.setChecked(true);  // unchecks r1: its change runs, its click does not
    EXPECT_EQ(click2, 1);
    EXPECT_EQ(click1, 1);
    EXPECT_EQ(change1, 2);
    EXPECT_FALSE(f.r1.checked());

    f.r2.setChecked(false);  // a group may end with nothing checked
    EXPECT_FALSE(f.r1.checked());
    EXPECT_FALSE(f.r2.checked());
    EXPECT_EQ(click1 + click2, 2);

    showAndWait(GTK_WIDGET(f.window()));
    clickAt(f.r1.widget(), 5, 5);  // the user's click follows the same rule
    EXPECT_TRUE(f.r1.checked());
    EXPECT_EQ(click1, 2);
}

TEST(Form, ShowsModallyUntilClosedAndHidesInsteadOfDestroying) {
    TestForm owner, dialog;
    dialog.hideOnClose();
    showAndWait(GTK_WIDGET(owner.window()));
    bool sawModal = false;
    answerNextDialog([&](GtkWindow* w) {
        sawModal = w == dialog.window() && gtk_window_get_modal(w);
        // The title bar's close button sends delete-event.
        GdkEvent* ev = gdk_event_new(GDK_DELETE);
        ev->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(w))));
        gtk_main_do_event(ev);
        gdk_event_free(ev);
    });
    dialog.showModal(owner.window());
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(dialog.isShownModal());
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(dialog.window())));
    EXPECT_TRUE(GTK_IS_WINDOW(dialog.window()));  // still there for the next showing
}

TEST(Form, ActivationRunsEachTimeTheWindowBecomesActive) {
    TestForm f;
    int activations = 0;
    f.onActivate = [&] { ++activations; };
    showAndWait(GTK_WIDGET(f.window()));
    EXPECT_EQ(activations, 1);
}

// The text GTK shows: the top of the status bar's message stack.
std::string shownStatus(GtkWidget* statusbar) {
    GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(statusbar));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    const std::string text = children ? gtk_label_get_text(GTK_LABEL(children->data)) : "?";
    g_list_free(children);
    return text;
}

TEST(StatusBar, HoldsOneSimpleText) {
    TestForm f;
    GtkWidget* widget = f.widget("StatusBar1");
    StatusBar bar(widget);
    EXPECT_EQ(bar.simpleText(), "");
    EXPECT_EQ(shownStatus(widget), "");
    bar.setSimpleText("fpc first.pas");
    bar.setSimpleText("./first");
    EXPECT_EQ(bar.simpleText(), "./first");
    EXPECT_EQ(shownStatus(widget), "./first");
    // The earlier text was replaced, not stacked under: one pop leaves nothing.
    GtkStatusbar* gtkBar = GTK_STATUSBAR(widget);
    gtk_statusbar_pop(gtkBar, gtk_statusbar_get_context_id(gtkBar, "simple"));
    EXPECT_EQ(shownStatus(widget), "");
}

}  // namespace
}  // namespace vemra::widgets
