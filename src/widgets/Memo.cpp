// Memos: the text buffer of a text view seen as lines.
#include "widgets/Memo.h"

#include "system/ValidUtf8.h"
#include "widgets/GHandle.h"

namespace vemra::widgets {

// Reads the whole buffer as one string and splits it at each LF, while add() appends to the buffer
// directly. TRUE includes text hidden by tags.
std::string Memo::text() const {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer(), &start, &end);
    const GMallocPtr<gchar> text(gtk_text_buffer_get_text(buffer(), &start, &end, TRUE));
    return text.get();
}

Lines Memo::lines() const {
    const std::string t = text();
    Lines out;
    if (t.empty()) return out;
    size_t from = 0;
    for (size_t nl; (nl = t.find('\n', from)) != std::string::npos; from = nl + 1) out.push_back(t.substr(from, nl - from));
    // The rest after the last LF counts even when empty: "a\n" gives "a" and "".
    out.push_back(t.substr(from));
    return out;
}

void Memo::clear() { gtk_text_buffer_set_text(buffer(), "", 0); }

void Memo::add(const std::string& line) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer(), &end);
    // The break goes before the new line, so "a" then "b" makes "a\nb". Inserting moves `end` past
    // the new text, ready for the next insert.
    if (gtk_text_buffer_get_char_count(buffer()) > 0) gtk_text_buffer_insert(buffer(), &end, "\n", 1);
    const std::string shown = validUtf8(line);
    gtk_text_buffer_insert(buffer(), &end, shown.data(), static_cast<gint>(shown.size()));
}

}  // namespace vemra::widgets
