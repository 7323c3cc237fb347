// A list box of text entries with a switch that keeps them sorted, letter case not counting.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

#include "system/TextFile.h"
#include "widgets/GHandle.h"

namespace vemra::widgets {

// Wraps a GtkTreeView of a layout (the layout owns the view, which must
// outlive the list). The view's model reads the entries kept here, so a load
// of a long list costs no per-row work in GTK, and comparing and searching
// never go through GTK. Entries are bytes as read;
// what is not valid UTF-8 is shown with replacement characters but kept.
//
// Comparison: case-insensitive over the whole text, Cyrillic and Latin alike
// (Unicode case folding), ordered by the locale's collation; two entries are
// equal exactly when their folded texts are equal.
class ListBox {
public:
    explicit ListBox(GtkWidget* treeView);
    ~ListBox();
    ListBox(const ListBox&) = delete;
    ListBox& operator=(const ListBox&) = delete;

    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& item(int index) const { return entries_.at(static_cast<size_t>(index)).text; }
    Lines items() const;

    // Replaces every entry (sorted when the list is sorted); the selection goes.
    void setItems(Lines lines);
    // Adds at the end, or at its sorted place when sorted; returns its index.
    // The selection stays on the entry it was on.
    int add(const std::string& text);
    void remove(int index);

    // The selected entry, or -1 when none.
    int selected() const;
    // Selects and scrolls into view; -1 clears the selection.
    void select(int index);

    bool sorted() const { return sorted_; }
    // Switching on sorts the entries at once and keeps them sorted from then on.
    void setSorted(bool on);

    // The entry equal to `text`: the first from the top when not sorted, the
    // one a binary search meets when sorted; -1 when there is none.
    int find(const std::string& text) const;

    // <0, 0, >0 as a sorts before, like, or after b.
    static int compare(std::string_view a, std::string_view b);

    GtkWidget* widget() const { return view_; }

private:
    struct Entry {
        std::string text;
        std::string folded;  // case-folded, valid UTF-8
        std::string key;     // collation key of `folded`; empty where `folded` is its own key
    };
    static Entry makeEntry(std::string text);
    static int compareEntries(const Entry& a, const Entry& b);
    static void sortEntries(std::vector<Entry>& entries);
    struct Place {
        size_t index;
        bool equal;
    };
    // Where a binary search for `e` ends: at an equal entry it meets, else
    // before the first greater one.
    Place search(const Entry& e) const;
    // Gives the view a fresh model over the entries (after a load or a sort).
    void refill();
    friend struct ListRows;

    GtkWidget* view_;
    GObjectRef<GObject> rows_;  // the view's model, a ListRows
    std::vector<Entry> entries_;
    bool sorted_ = false;
};

}  // namespace vemra::widgets
