// The bytes of a text in one buffer with a gap at a line start, an index of line starts and each line's change state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/ChangeState.h"
#include "editor/core/GapBuffer.h"
#include "system/TextPieces.h"

namespace vemra::editor {

// The text is kept as it is saved: every line followed by "\n", so a line is
// the bytes between two line starts less the break. The bytes sit in one
// buffer with a gap, and the gap always stands at the start of a line, so
// every line is one contiguous run of bytes and can be seen as a string_view.
// An edit moves the gap to the end of the last line it touches, which costs
// nothing while typing on one line, and then shifts only the rest of that line.
//
// The index holds one number per line: the line's start, counted from the
// beginning for the lines before the gap and from the end of the text for the
// lines after it, so an edit changes only the entries of the lines it replaces.
class TextStore {
public:
    TextStore() = default;
    // `text` is "" or ends with "\n"; only "\n" breaks lines (CR is a byte
    // like any other here). The store keeps the string's buffer, its spare
    // capacity included, so a text read from a file is not copied again.
    TextStore(std::string text, ChangeState state);
    // A store moved from is empty, not a buffer-less shell with the old sizes.
    TextStore(TextStore&& other) noexcept { *this = std::move(other); }
    TextStore& operator=(TextStore&& other) noexcept;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    size_t lineCount() const { return starts_.size() - startsGap(); }
    size_t byteCount() const { return bytes_.size() - gapLength(); }
    // Line `i` without its break; valid until the next change of the store.
    std::string_view line(size_t i) const {
        if (i + 1 < startsGapStart_) return {bytes_.data() + starts_[i], starts_[i + 1] - starts_[i] - 1};
        // The line just before the gap: the one last edited, usually the caret's.
        if (i + 1 == startsGapStart_) return {bytes_.data() + starts_[i], gapStart_ - starts_[i] - 1};
        if (i >= startsGapStart_ && i + 1 < lineCount()) {
            // Counted from the end of the text, which is the end of the buffer too.
            const uint64_t* e = starts_.data() + i + startsGap();
            return {bytes_.data() + bytes_.size() - e[0], e[0] - e[1] - 1};
        }
        const size_t from = start(i);
        const size_t to = start(i + 1) - 1;  // less the break
        const size_t at = i < startsGapStart_ ? from : from + gapLength();
        return {bytes_.data() + at, to - from};
    }
    ChangeState state(size_t i) const { return states_[i]; }
    void setState(size_t i, ChangeState s) { states_[i] = s; }
    void setEveryState(ChangeState s);

    // Replaces the bytes from (first, fromByte) to (toLine, toByte) with
    // `text`, where lines [first, first + removed) are the lines the
    // replacement takes away whole (the line at `to` among them unless the
    // replaced range ends at its start and `text` ends with a break or is
    // empty at a line start). Returns how many lines took their place; they
    // get the state `fresh`.
    size_t replace(size_t first, size_t removed, size_t fromByte, size_t toLine, size_t toByte, std::string_view text,
                   ChangeState fresh);

    // Every line followed by "\n".
    std::string text() const;
    // The same bytes where they lie, before the gap and after it, uncopied;
    // valid until the next change of the store.
    TextPieces pieces() const { return {{bytes_.data(), gapStart_}, {bytes_.data() + gapEnd_, bytes_.size() - gapEnd_}}; }

    // For the owner's invariant checks: the index, the gap and the breaks agree.
    bool consistent() const;

private:
    size_t gapLength() const { return gapEnd_ - gapStart_; }
    size_t startsGap() const { return startsGapEnd_ - startsGapStart_; }
    // Where line `i` starts in the text (i may be lineCount(): the end).
    size_t start(size_t i) const {
        if (i < startsGapStart_) return starts_[i];
        if (i == lineCount()) return byteCount();
        return byteCount() - starts_[i + startsGap()];
    }
    void moveGapToLine(size_t line);
    void growGap(size_t need);
    void pushStart(size_t start);

    std::string bytes_;    // [0, gapStart_) and [gapEnd_, size) hold the text
    size_t gapStart_ = 0;  // always the start of line startsGapStart_
    size_t gapEnd_ = 0;
    std::vector<uint64_t> starts_;  // [0, startsGapStart_): from the beginning; [startsGapEnd_, size): from the end
    size_t startsGapStart_ = 0;
    size_t startsGapEnd_ = 0;
    GapBuffer<ChangeState> states_;
};

}  // namespace vemra::editor
