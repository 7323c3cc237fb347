// Colours a document's lines lazily and re-lexes after an edit only as far as the change reaches.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/core/LineSource.h"
#include "editor/pascal/PascalState.h"
#include "editor/core/StyleRun.h"

namespace vemra::editor {

// Keeps the lexer state each line starts in. States are computed on demand,
// from the last line known to be current up to the line asked for, so opening
// a long file and drawing its first screen lexes only that screen.
//
// After linesReplaced, the states of the lines behind the change are kept as
// they were (shifted) but no longer trusted. Re-lexing starts at the changed
// line and stops at the first line behind the change whose new start state
// equals the kept one: from there on the text is unchanged and so is every
// state, so a keystroke re-lexes a line or two, while opening a comment
// re-lexes (lazily) down to where the comment closes. Several edits before
// the next drawing each leave their own kept stretch behind.
//
// The view draws with runs(); the HTML exporter calls runs() for every line.
// Register the highlighter as the document's LineChangeListener; the source
// must outlive it.
class Highlighter final : public LineChangeListener {
public:
    explicit Highlighter(const LineSource& source);
    Highlighter(const Highlighter&) = delete;
    Highlighter& operator=(const Highlighter&) = delete;
    Highlighter(Highlighter&&) = delete;
    Highlighter& operator=(Highlighter&&) = delete;

    // Fills `out` with the runs of `line`, covering every byte of it in order.
    // Throws IndexError for a line outside the document.
    void runs(Line line, std::vector<StyleRun>& out);
    std::vector<StyleRun> runs(Line line);
    // Only the runs that overlap bytes [from, to) of `line`, for drawing: a
    // line of megabytes then costs a screenful of runs, and where the state
    // after the line is already known (or no line follows), lexing stops at `to`.
    void runs(Line line, std::vector<StyleRun>& out, Byte from, Byte to);

    // The state `line` starts in; line == lineCount gives the state after the
    // last line. Throws IndexError outside [0, lineCount].
    PascalState startState(Line line);

    // Lexes up to the end of the document now (tests, fuzzing, export).
    void lexAll();

    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;

    // Forgets every state, as after the whole text was replaced.
    void reset();

    // Lines lexed since construction: shows in tests how far a change spread.
    int64_t linesLexed() const { return linesLexed_; }
    // Lines whose start state is known to be current.
    int64_t currentLines() const { return valid_; }

private:
    // A run of entries [begin, end) kept from before an edit. Each entry but
    // the first was computed by lexing the line before it from the entry
    // before it, over text that is still the same: if a fresh state equals
    // the first entry, the whole run is current.
    struct Chain {
        int64_t begin;
        int64_t end;
    };
    // Chains kept at most; more (many edits without drawing in between) drop
    // the shortest, which only costs re-lexing.
    static constexpr size_t kMaxChains = 32;

    // Makes the start state of line `target` current.
    void advanceTo(int64_t target);
    // Records that line n - 1 ended in `end`; n must equal valid_.
    void commit(int64_t n, const PascalState& end);
    int64_t lineCount() const { return lines_; }

    const LineSource& source_;
    // starts_[k] is the state line k starts in; at most one more entry than
    // lines, entry lineCount being the state after the last line. Entries below valid_ are
    // current; from valid_ on, only the entries inside chains_ mean anything.
    // Only entries up to the furthest line ever lexed are stored: the vector
    // grows as lexing goes down the text, so opening a long file costs memory
    // for the part drawn, not for every line.
    std::vector<PascalState> starts_;
    int64_t lines_ = 0;  // the document's line count as last told
    int64_t valid_ = 1;
    // Sorted, disjoint, all at or after valid_.
    std::vector<Chain> chains_;
    int64_t linesLexed_ = 0;
    std::vector<StyleRun> scratch_;
};

}  // namespace vemra::editor
