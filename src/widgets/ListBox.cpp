// List boxes: entries kept beside a one-column GtkListStore, compared by folded collation keys.
#include "widgets/ListBox.h"

#include <algorithm>
#include <cstring>

namespace vemra::widgets {
namespace {

// What the view can show: GTK needs valid UTF-8.
std::string displayable(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    const GMallocPtr<gchar> valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return valid.get();
}

}  // namespace

ListBox::ListBox(GtkWidget* treeView)
    : view_(treeView), store_(GObjectRef<GtkListStore>::adopt(gtk_list_store_new(1, G_TYPE_STRING))) {
    GtkTreeView* tv = GTK_TREE_VIEW(view_);
    gtk_tree_view_set_headers_visible(tv, FALSE);
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes("", cell, "text", 0, nullptr);
    // Rows of one height let the view skip measuring a long list row by row.
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_append_column(tv, column);
    gtk_tree_view_set_fixed_height_mode(tv, TRUE);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(tv), GTK_SELECTION_SINGLE);
    gtk_tree_view_set_model(tv, GTK_TREE_MODEL(store_.get()));
}

ListBox::Entry ListBox::makeEntry(std::string text) {
    const std::string valid = displayable(text);
    const GMallocPtr<gchar> folded(g_utf8_casefold(valid.c_str(), -1));
    const GMallocPtr<gchar> key(g_utf8_collate_key(folded.get(), -1));
    return Entry{std::move(text), folded.get(), key.get()};
}

int ListBox::compareEntries(const Entry& a, const Entry& b) {
    // Collation may call different texts alike; the folded texts decide then,
    // so that "equal" means exactly "equal but for letter case".
    if (const int c = a.key.compare(b.key)) return c;
    return a.folded.compare(b.folded);
}

int ListBox::compare(std::string_view a, std::string_view b) {
    return compareEntries(makeEntry(std::string(a)), makeEntry(std::string(b)));
}

Lines ListBox::items() const {
    Lines out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.text);
    return out;
}

void ListBox::refill() {
    // A fresh model filled while no view watches it costs no per-row signals.
    store_ = GObjectRef<GtkListStore>::adopt(gtk_list_store_new(1, G_TYPE_STRING));
    for (const auto& e : entries_) {
        gtk_list_store_insert_with_values(store_.get(), nullptr, -1, 0, displayable(e.text).c_str(), -1);
    }
    gtk_tree_view_set_model(GTK_TREE_VIEW(view_), GTK_TREE_MODEL(store_.get()));
}

void ListBox::setItems(const Lines& lines) {
    std::vector<Entry> entries;
    entries.reserve(lines.size());
    for (const auto& l : lines) entries.push_back(makeEntry(l));
    if (sorted_) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return compareEntries(a, b) < 0; });
    }
    entries_ = std::move(entries);
    refill();
}

ListBox::Place ListBox::search(const Entry& e) const {
    size_t lo = 0, hi = entries_.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const int c = compareEntries(entries_[mid], e);
        if (c == 0) return {mid, true};
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return {lo, false};
}

int ListBox::add(const std::string& text) {
    Entry e = makeEntry(text);
    const size_t at = sorted_ ? search(e).index : entries_.size();
    const std::string shown = displayable(e.text);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    gtk_list_store_insert_with_values(store_.get(), nullptr, static_cast<gint>(at), 0, shown.c_str(), -1);
    return static_cast<int>(at);
}

void ListBox::remove(int index) {
    GtkTreeIter iter;
    if (index < 0 || index >= count() ||
        !gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store_.get()), &iter, nullptr, index))
        return;
    gtk_list_store_remove(store_.get(), &iter);
    entries_.erase(entries_.begin() + index);
}

int ListBox::selected() const {
    GtkTreeIter iter;
    GtkTreeModel* model = nullptr;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), &model, &iter)) return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    const int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return index;
}

void ListBox::select(int index) {
    GtkTreeSelection* sel = gtk_tree_view_get_selection(GTK_TREE_VIEW(view_));
    if (index < 0 || index >= count()) {
        gtk_tree_selection_unselect_all(sel);
        return;
    }
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    gtk_tree_selection_select_path(sel, path);
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view_), path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
}

void ListBox::setSorted(bool on) {
    if (on == sorted_) return;
    sorted_ = on;
    if (!on) return;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return compareEntries(a, b) < 0; });
    refill();
}

int ListBox::find(const std::string& text) const {
    const Entry e = makeEntry(text);
    if (sorted_) {
        const Place p = search(e);
        return p.equal ? static_cast<int>(p.index) : -1;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].folded == e.folded) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vemra::widgets
