// The bar below the editor for finding, replacing and going to a line: incremental, never a modal dialog.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "editor/core/ColumnBlock.h"
#include "editor/core/MatchCount.h"
#include "editor/core/MatchSeek.h"
#include "editor/core/TextSearch.h"
#include "editor/view/EditorView.h"
#include "widgets/GHandle.h"
#include "widgets/MainLoopSource.h"

namespace vemra::editor {

// Typing in the find field selects the first match from where the search
// began and highlights the matches; the shown part of the text is searched at
// once, the rest (for that first match, and for the count) when the program
// is idle, a slice at a time, while "N из M" fills in. Notes for the status bar (the search went round the end,
// how many were replaced) go to `status`. Identity: GTK callbacks hold `this`.
class SearchBar final : private LineChangeListener {
public:
    enum class Mode { Find, Replace, GoToLine };

    SearchBar(EditorView& view, std::function<void(const std::string&)> status);
    ~SearchBar() override;
    SearchBar(const SearchBar&) = delete;
    SearchBar& operator=(const SearchBar&) = delete;

    GtkWidget* widget() const { return box_.get(); }
    bool shown() const { return gtk_widget_get_visible(box_.get()); }
    Mode mode() const { return mode_; }

    // Shows the bar with the fields of `mode` and puts the focus in its first field.
    void open(Mode mode);
    // Hides the bar and its highlights; the selection stays, the editor takes the focus.
    void close();
    // The next (or previous) match; opens the bar when it is closed and nothing was searched for yet.
    void findNext(bool forward);
    void replaceOne();
    void replaceAll();
    void goToLine();

    // The parts, for tests that type and click as a pupil would.
    GtkWidget* findField() const { return findEntry_; }
    GtkWidget* replaceField() const { return replaceEntry_; }
    GtkWidget* lineField() const { return lineEntry_; }
    GtkWidget* matchCaseBox() const { return caseBox_; }
    GtkWidget* wholeWordBox() const { return wordBox_; }
    GtkWidget* regexBox() const { return regexBox_; }
    GtkWidget* replaceButton() const { return replaceButton_; }
    GtkWidget* replaceAllButton() const { return replaceAllButton_; }
    // "3 из 17", "Не найдено", a regular expression's error; what the bar shows beside the field.
    std::string note() const;
    bool counting() const { return counter_.active(); }

private:
    void build();
    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;
    // The pattern or its options changed: search again from where the search began.
    void patternChanged();
    // Highlights the matches in sight at once, then counts the rest when idle.
    void refreshMatches();
    void countSlice();
    // Goes on looking for the first match from where the search began, at most
    // `lineLimit` lines this time; the rest when idle.
    void seekSlice(int64_t lineLimit = std::numeric_limits<int64_t>::max());
    void showCount();
    void select(const DocumentMatch& m);
    // Selects the next match inside the column block "Заменить" keeps to, from
    // `from` or else from the caret, the block's top while it is selected.
    void nextInBlock(std::optional<Position> from);
    // The selection, when it is a match of the search.
    std::optional<FoundRange> selectedMatch() const;
    void setNote(const std::string& text);
    // Enter in a field: the next match, a replacement, the line; Esc is the whole bar's.
    gboolean onKey(GtkWidget* field, GdkEventKey* event);

    EditorView& view_;
    std::function<void(const std::string&)> status_;
    Mode mode_ = Mode::Find;
    TextSearch search_;
    MatchCount count_;
    MatchSeek seek_;
    Position origin_;                   // where the incremental search starts: the caret when the bar opened
    std::optional<ColumnBlock> block_;  // the column block "Заменить" and "Заменить все" keep to
    widgets::MainLoopSource counter_;
    widgets::MainLoopSource seeker_;
    widgets::MainLoopSource changed_;  // a search again after the text changed, once per burst of edits

    widgets::GObjectRef<GtkWidget> box_;
    GtkWidget* findLabel_;
    GtkWidget* findEntry_;
    GtkWidget* caseBox_;
    GtkWidget* wordBox_;
    GtkWidget* regexBox_;
    GtkWidget* noteLabel_;
    GtkWidget* replaceLabel_;
    GtkWidget* replaceEntry_;
    GtkWidget* replaceButton_;
    GtkWidget* replaceAllButton_;
    GtkWidget* lineLabel_;
    GtkWidget* lineEntry_;
    std::string note_;
};

}  // namespace vemra::editor
