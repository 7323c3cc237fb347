// The list box's comparison, sorted insertion and search: letter case not counting, Cyrillic as Latin.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "widgets/GHandle.h"
#include "widgets/ListBox.h"

namespace vemra::widgets {
namespace {

// A list box over a view of its own (no window needed for the model's rules).
struct ListBoxTest : testing::Test {
    GObjectRef<GtkWidget> view = GObjectRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_tree_view_new())));
    ListBox list{view.get()};

    // What the view shows, row by row.
    Lines shown() {
        Lines out;
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(view.get()));
        GtkTreeIter it;
        for (bool ok = gtk_tree_model_get_iter_first(model, &it); ok; ok = gtk_tree_model_iter_next(model, &it)) {
            gchar* text = nullptr;
            gtk_tree_model_get(model, &it, 0, &text, -1);
            out.emplace_back(text);
            g_free(text);
        }
        return out;
    }
};

TEST(ListBoxCompare, IgnoresLetterCaseInLatinAndCyrillicAndOrdersByLetters) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"begin", "BEGIN", 0},     {"Begin", "bEgIn", 0}, {"привет", "ПРИВЕТ", 0}, {"Ёж", "ёж", 0},
        {"and", "Begin", -1},      {"Begin", "end", -1},  {"арбуз", "Борщ", -1},   {"ЯБЛОКО", "борщ", 1},
        {"begin", "beginner", -1}, {"", "a", -1},         {"end", "end ", -1},     {"Straße", "STRASSE", 0},
    };
    for (const auto& c : cases) {
        const int got = ListBox::compare(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ((ListBox::compare(c.b, c.a) > 0) - (ListBox::compare(c.b, c.a) < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

// The list folds common letters by its own table: it must agree with GLib's
// case folding for every character around them.
TEST(ListBoxCompare, FoldsEveryLatinAndCyrillicCharacterAsGLibDoes) {
    for (gunichar cp = 0x20; cp < 0x530; ++cp) {
        if (!g_unichar_validate(cp)) continue;
        char utf8[8] = {};
        g_unichar_to_utf8(cp, utf8);
        const std::string text = std::string("x") + utf8 + "Y";
        gchar* folded = g_utf8_casefold(text.c_str(), -1);
        EXPECT_EQ(ListBox::compare(text, folded), 0) << "U+" << std::hex << cp;
        g_free(folded);
    }
}

TEST_F(ListBoxTest, UnsortedKeepsFileOrderAndFindsTheFirstEqualEntryFromTheTop) {
    list.setItems({"begin", "end", "", "Begin", "\xff\xfe broken"});
    EXPECT_EQ(list.items(), (Lines{"begin", "end", "", "Begin", "\xff\xfe broken"}));
    EXPECT_EQ(shown().size(), 5u);
    EXPECT_EQ(list.find("BEGIN"), 0);
    EXPECT_EQ(list.find(""), 2);
    EXPECT_EQ(list.find("beg"), -1) << "whole text, not a prefix";
    EXPECT_EQ(list.find("\xff\xfe broken"), 4) << "bytes that are no UTF-8 are kept and found";
    EXPECT_EQ(list.add("end"), 5) << "unsorted additions go to the end, duplicates kept";
    list.select(3);
    list.remove(list.selected());
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.items(), (Lines{"begin", "end", "", "\xff\xfe broken", "end"}));
    EXPECT_EQ(shown()[3], "\xef\xbf\xbd\xef\xbf\xbd broken") << "shown with replacement characters";
}

TEST_F(ListBoxTest, SortedListsSortAtOnceAndPlaceEveryNewEntry) {
    list.setItems({"яблоко", "end", "Арбуз", "begin", "and", "Begin", "борщ"});
    list.select(1);  // "end"
    list.setSorted(true);
    EXPECT_EQ(list.items(), (Lines{"and", "begin", "Begin", "end", "Арбуз", "борщ", "яблоко"}))
        << "equal words stay next to each other, in their earlier order";
    EXPECT_EQ(shown(), list.items());

    // A new entry goes before the first greater one, or before an equal one the search meets.
    list.select(3);
    EXPECT_EQ(list.add("BORSCH"), 3);
    EXPECT_EQ(list.add("БОРЩ"), 6);
    EXPECT_EQ(list.item(7), "борщ");
    EXPECT_EQ(list.add("zebra"), 5);
    EXPECT_EQ(list.add(""), 0);
    EXPECT_EQ(list.item(list.selected()), "end") << "the selection stays on its entry";
    EXPECT_EQ(shown(), list.items());

    // Searching a sorted list finds an equal entry by bisection.
    EXPECT_EQ(list.item(list.find("ЯБЛОКО")), "яблоко");
    EXPECT_EQ(list.find(""), 0);
    EXPECT_EQ(list.find("арбузы"), -1);

    // Words alike in their first sixteen bytes are still ordered by the rest.
    list.setItems({"очень_длинное_слово_Б", "ОЧЕНЬ_ДЛИННОЕ_СЛОВО_а", "очень_длинное_слово_а", "очень_длинное_слово"});
    EXPECT_EQ(list.items(),
              (Lines{"очень_длинное_слово", "ОЧЕНЬ_ДЛИННОЕ_СЛОВО_а", "очень_длинное_слово_а", "очень_длинное_слово_Б"}));

    // Loads of a sorted list are sorted too.
    list.setItems({"b", "A", "c"});
    EXPECT_EQ(list.items(), (Lines{"A", "b", "c"}));
    EXPECT_EQ(list.selected(), -1) << "a load drops the selection";
}

}  // namespace
}  // namespace vemra::widgets
