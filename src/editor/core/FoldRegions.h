// The fold regions of a document, found lazily like its colours and found again after edits only from near the change.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/pascal/FoldScanner.h"
#include "editor/pascal/PascalLexer.h"
#include "editor/core/LineSource.h"

namespace vemra::editor {

// Lines are scanned from the top on demand, only as far as a question needs:
// drawing a screen scans to its bottom, asking for a block's end scans until
// it closes. Every kCheckpoint lines the scanner's state is kept, so an edit
// throws away only what lies from the checkpoint before it on, and a keystroke
// costs at most that many lines of scanning when the regions are asked for again.
//
// The regions lex the lines themselves, carrying the lexer's state in the
// scanner's state (and so in the checkpoints): folding then never depends on
// what the view has coloured, and keeps no state per line beyond two small
// counters. Tell the regions of every change (the owner forwards linesReplaced).
class FoldRegions final : private FoldSink {
public:
    static constexpr int64_t kCheckpoint = 64;

    explicit FoldRegions(const LineSource& source);
    FoldRegions(const FoldRegions&) = delete;
    FoldRegions& operator=(const FoldRegions&) = delete;

    void linesReplaced(Line first, int64_t removed, int64_t inserted);
    void reset();

    // The gutter's view of a line: whether a region starts on it, whether
    // it lies inside one, whether a region ends on it, and whether one still
    // open goes on below it.
    struct Mark {
        bool starts = false;
        bool inside = false;
        bool ends = false;
        bool continues = false;
    };
    Mark markOf(Line line);

    // The outermost foldable region starting on `line`.
    std::optional<FoldRegion> startingAt(Line line);
    // The foldable regions holding `line` (start <= line <= end), innermost first.
    std::vector<FoldRegion> around(Line line);
    // Every foldable region of the text, by start.
    std::vector<FoldRegion> all();
    // The region starting on `start` and ending on `end`, if the text still has it.
    std::optional<FoldRegion> find(Line start, Line end);

    // Lines scanned so far (tests: how far a question reached).
    int64_t scannedLines() const { return scanned_; }

private:
    struct Entry {
        FoldRegion region;
        enum class State : uint8_t { Open, Closed, Dropped } state = State::Open;
        // The line being scanned when it opened, which may lie after its start
        // (a type's body is known a few tokens after its keyword): a rescan
        // from a checkpoint opens again exactly the entries opened from there.
        int64_t openedAt = 0;
    };

    int32_t open(Line start, uint8_t depth) override;
    void close(int32_t region, Line end) override;
    void drop(int32_t region) override;

    // Scans every line up to and including `line` (clamped to the text).
    void scanTo(Line line);
    void scanLine();
    // Scans on until the region is closed or dropped (or the text ends).
    void resolve(size_t index);
    bool usable(const Entry& e) const { return e.state == Entry::State::Closed && e.region.foldable(); }
    bool inText(Line line) const { return line >= Line(0) && line.value < lines_; }
    // The outermost foldable region starting on `start`; with `end`, the one ending there.
    std::optional<FoldRegion> firstStartingAt(Line start, std::optional<Line> end);

    const LineSource& source_;
    std::vector<Entry> entries_;  // by start line, outer before inner on the same line
    // Per scanned line: open regions after it, and whether a region ends on it.
    std::vector<uint16_t> openAfter_;
    std::vector<uint8_t> endsOn_;
    std::vector<FoldScanState> checkpoints_;  // state at the start of line k * kCheckpoint
    FoldScanState state_;
    int64_t scanned_ = 0;
    int64_t lines_ = 0;
    // Regions that closed on the line being scanned: they keep that line
    // shown when another region starts on it.
    Line closedLine_{-1};
    std::vector<int32_t> closedOnLine_;
    size_t keptUpTo_ = 0;  // closedOnLine_[0, keptUpTo_) are marked to keep their last line
    std::vector<StyleRun> runs_;
};

}  // namespace vemra::editor
