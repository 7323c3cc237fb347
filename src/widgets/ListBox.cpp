// List boxes: entries compared by folded collation keys, shown through a tree model that reads them in place.
#include "widgets/ListBox.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>

#include "system/ValidUtf8.h"

namespace vemra::widgets {
namespace {

// In the C locales collation is the order of the characters' numbers, which
// UTF-8 bytes keep: the folded text is its own key there, and the costly
// collation keys are made only for locales with rules of their own.
bool collatesByCodePoint() {
    static const bool yes = [] {
        const char* name = std::setlocale(LC_COLLATE, nullptr);
        const std::string_view n = name ? name : "C";
        return n == "C" || n == "POSIX" || n.starts_with("C.");
    }();
    return yes;
}

// Case folding. Latin and the common Cyrillic letters, nearly every word of
// a Pascal word list, fold by table without a round trip through GLib; any
// other character sends the whole text to GLib, which knows them all.
std::string fold(const std::string& valid) {
    std::string out = valid;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
            continue;
        }
        const auto d = i + 1 < out.size() ? static_cast<unsigned char>(out[i + 1]) : 0u;
        if (c == 0xD0 && d >= 0x80 && d <= 0xBF) {
            // U+0400..U+043F: Ѐ..Џ fold to ѐ..џ (D1 90..9F), А..П to а..п, Р..Я to р..я (D1 80..8F).
            if (d <= 0x8F) {
                out[i] = static_cast<char>(0xD1);
                out[i + 1] = static_cast<char>(d + 0x10);
            } else if (d <= 0x9F) {
                out[i + 1] = static_cast<char>(d + 0x20);
            } else if (d <= 0xAF) {
                out[i] = static_cast<char>(0xD1);
                out[i + 1] = static_cast<char>(d - 0x20);
            }
            ++i;
            continue;
        }
        if (c == 0xD1 && d >= 0x80 && d <= 0x9F) {  // U+0440..U+045F: already small letters
            ++i;
            continue;
        }
        const GMallocPtr<gchar> folded(g_utf8_casefold(valid.data(), static_cast<gssize>(valid.size())));
        return folded.get();
    }
    return out;
}

// What the view can show: GTK needs valid UTF-8.
std::string displayable(const std::string& text) { return validUtf8(text); }

}  // namespace

// The view's model: one text column whose rows are the entries of its list,
// read when the view draws them. An iterator holds a row's index.
struct ListRows {
    GObject parent;
    const ListBox* list;  // nullptr once the list is gone
    gint stamp;
};
struct ListRowsClass {
    GObjectClass parent;
};

namespace {

GType listRowsType();

ListRows* rowsOf(GtkTreeModel* m) { return reinterpret_cast<ListRows*>(m); }
int rowCount(GtkTreeModel* m) { return rowsOf(m)->list ? rowsOf(m)->list->count() : 0; }

gboolean setIter(GtkTreeModel* m, GtkTreeIter* iter, int index) {
    if (index < 0 || index >= rowCount(m)) return FALSE;
    iter->stamp = rowsOf(m)->stamp;
    iter->user_data = GINT_TO_POINTER(index);
    return TRUE;
}
int indexOf(GtkTreeIter* iter) { return GPOINTER_TO_INT(iter->user_data); }

void initTreeModel(GtkTreeModelIface* iface) {
    iface->get_flags = [](GtkTreeModel*) { return GTK_TREE_MODEL_LIST_ONLY; };
    iface->get_n_columns = [](GtkTreeModel*) { return 1; };
    iface->get_column_type = [](GtkTreeModel*, gint) { return G_TYPE_STRING; };
    iface->get_iter = [](GtkTreeModel* m, GtkTreeIter* iter, GtkTreePath* path) {
        if (gtk_tree_path_get_depth(path) != 1) return FALSE;
        return setIter(m, iter, gtk_tree_path_get_indices(path)[0]);
    };
    iface->get_path = [](GtkTreeModel*, GtkTreeIter* iter) { return gtk_tree_path_new_from_indices(indexOf(iter), -1); };
    iface->get_value = [](GtkTreeModel* m, GtkTreeIter* iter, gint, GValue* value) {
        g_value_init(value, G_TYPE_STRING);
        if (indexOf(iter) < rowCount(m)) g_value_set_string(value, displayable(rowsOf(m)->list->item(indexOf(iter))).c_str());
    };
    iface->iter_next = [](GtkTreeModel* m, GtkTreeIter* iter) { return setIter(m, iter, indexOf(iter) + 1); };
    iface->iter_children = [](GtkTreeModel* m, GtkTreeIter* iter, GtkTreeIter* parent) {
        return parent ? FALSE : setIter(m, iter, 0);
    };
    iface->iter_has_child = [](GtkTreeModel*, GtkTreeIter*) { return FALSE; };
    iface->iter_n_children = [](GtkTreeModel* m, GtkTreeIter* iter) { return iter ? 0 : rowCount(m); };
    iface->iter_nth_child = [](GtkTreeModel* m, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
        return parent ? FALSE : setIter(m, iter, n);
    };
    iface->iter_parent = [](GtkTreeModel*, GtkTreeIter*, GtkTreeIter*) { return FALSE; };
}

GType listRowsType() {
    static const GType type = [] {
        const GType t = g_type_register_static_simple(
            G_TYPE_OBJECT, "VemraListRows", sizeof(ListRowsClass), nullptr, sizeof(ListRows),
            [](GTypeInstance* instance, gpointer) { reinterpret_cast<ListRows*>(instance)->stamp = g_random_int(); },
            GTypeFlags(0));
        const GInterfaceInfo info{reinterpret_cast<GInterfaceInitFunc>(
                                      +[](gpointer iface, gpointer) { initTreeModel(static_cast<GtkTreeModelIface*>(iface)); }),
                                  nullptr, nullptr};
        g_type_add_interface_static(t, GTK_TYPE_TREE_MODEL, &info);
        return t;
    }();
    return type;
}

}  // namespace

ListBox::ListBox(GtkWidget* treeView) : view_(treeView) {
    GtkTreeView* tv = GTK_TREE_VIEW(view_);
    gtk_tree_view_set_headers_visible(tv, FALSE);
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes("", cell, "text", 0, nullptr);
    // Rows of one height let the view skip measuring a long list row by row.
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_append_column(tv, column);
    gtk_tree_view_set_fixed_height_mode(tv, TRUE);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(tv), GTK_SELECTION_SINGLE);
    refill();
}

ListBox::~ListBox() {
    reinterpret_cast<ListRows*>(rows_.get())->list = nullptr;
    gtk_tree_view_set_model(GTK_TREE_VIEW(view_), nullptr);
}

ListBox::Entry ListBox::makeEntry(std::string text) {
    const bool valid = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
    std::string folded = valid ? fold(text) : fold(displayable(text));
    if (collatesByCodePoint()) return Entry{std::move(text), std::move(folded), {}};
    const GMallocPtr<gchar> key(g_utf8_collate_key(folded.c_str(), -1));
    return Entry{std::move(text), std::move(folded), key.get()};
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
    // A fresh model: the view drops its rows and reads the new ones on demand.
    if (rows_) reinterpret_cast<ListRows*>(rows_.get())->list = nullptr;
    rows_ = GObjectRef<GObject>::adopt(static_cast<GObject*>(g_object_new(listRowsType(), nullptr)));
    reinterpret_cast<ListRows*>(rows_.get())->list = this;
    gtk_tree_view_set_model(GTK_TREE_VIEW(view_), GTK_TREE_MODEL(rows_.get()));
}

void ListBox::sortEntries(std::vector<Entry>& entries) {
    // The first sixteen bytes of each entry's order text, as two numbers,
    // decide most comparisons without leaving a compact array; only equal
    // prefixes compare whole entries. Ties keep file order, as a stable sort would.
    struct Slot {
        uint64_t high;
        uint64_t low;
        uint32_t index;
    };
    const bool byFolded = collatesByCodePoint();
    auto orderText = [&](const Entry& e) -> const std::string& { return byFolded ? e.folded : e.key; };
    std::vector<Slot> order(entries.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        const std::string& text = orderText(entries[i]);
        uint64_t part[2] = {0, 0};
        for (size_t b = 0; b < 16; ++b)
            part[b / 8] = (part[b / 8] << 8) | (b < text.size() ? static_cast<unsigned char>(text[b]) : 0u);
        order[i] = {part[0], part[1], i};
    }
    std::sort(order.begin(), order.end(), [&](const Slot& a, const Slot& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        if (const int c = compareEntries(entries[a.index], entries[b.index])) return c < 0;
        return a.index < b.index;
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const Slot& s : order) sorted.push_back(std::move(entries[s.index]));
    entries = std::move(sorted);
}

void ListBox::setItems(Lines lines) {
    std::vector<Entry> entries;
    entries.reserve(lines.size());
    for (auto& l : lines) entries.push_back(makeEntry(std::move(l)));
    if (sorted_) sortEntries(entries);
    entries_ = std::move(entries);
    refill();
}

ListBox::Place ListBox::search(const Entry& e) const {
    size_t lo = 0, hi = entries_.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const int c = compareEntries(entries_[mid], e);
        if (c == 0) return {mid, true};
        if (c < 0) lo = mid + 1;
        else hi = mid;
    }
    return {lo, false};
}

int ListBox::add(const std::string& text) {
    Entry e = makeEntry(text);
    const size_t at = sorted_ ? search(e).index : entries_.size();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    GtkTreeModel* model = GTK_TREE_MODEL(rows_.get());
    GtkTreeIter iter;
    setIter(model, &iter, static_cast<int>(at));
    GtkTreePath* path = gtk_tree_path_new_from_indices(static_cast<gint>(at), -1);
    gtk_tree_model_row_inserted(model, path, &iter);
    gtk_tree_path_free(path);
    return static_cast<int>(at);
}

void ListBox::remove(int index) {
    if (index < 0 || index >= count()) return;
    entries_.erase(entries_.begin() + index);
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    gtk_tree_model_row_deleted(GTK_TREE_MODEL(rows_.get()), path);
    gtk_tree_path_free(path);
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
    sortEntries(entries_);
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
