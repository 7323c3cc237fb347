// Fuzzes the Pascal highlighter: any bytes lex, runs cover each line, and incremental equals whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/Highlighter.h"
#include "editor/core/LineSource.h"
#include "system/TextFile.h"

namespace {

using vemra::Lines;
using namespace vemra::editor;

class VectorLineSource final : public LineSource {
public:
    explicit VectorLineSource(Lines lines) : lines_(std::move(lines)) {}
    int64_t lineCount() const override { return static_cast<int64_t>(lines_.size()); }
    std::string_view lineText(Line line) const override { return lines_[static_cast<size_t>(line.value)]; }
    void listen(LineChangeListener* l) { listener_ = l; }
    // Swaps `removed` lines from `first` for `added` and returns the old ones, which is what
    // undoing needs. The caller keeps the range inside the text. The listener is told last, when
    // lineCount() and lineText() already answer for the new text.
    Lines replace(int64_t first, int64_t removed, const Lines& added) {
        const auto at = lines_.begin() + first;
        Lines old(at, at + removed);
        lines_.erase(at, at + removed);
        // The erase invalidated `at`, so the position is taken anew.
        lines_.insert(lines_.begin() + first, added.begin(), added.end());
        if (listener_) listener_->linesReplaced(Line(first), removed, static_cast<int64_t>(added.size()));
        return old;
    }
    const std::string& line(int64_t i) const { return lines_[static_cast<size_t>(i)]; }

private:
    Lines lines_;
    LineChangeListener* listener_ = nullptr;
};

void check(bool ok) {
    if (!ok) std::abort();
}

// Runs are non-empty, contiguous, cover the line, and never split two non-ASCII bytes.
void checkRuns(std::string_view text, const std::vector<StyleRun>& runs) {
    int64_t pos = 0;
    for (const StyleRun& r : runs) {
        check(r.start.value == pos && r.length > 0);
        if (pos > 0)
            check(static_cast<unsigned char>(text[static_cast<size_t>(pos) - 1]) < 0x80 ||
                  static_cast<unsigned char>(text[static_cast<size_t>(pos)]) < 0x80);
        pos += r.length;
    }
    check(pos == static_cast<int64_t>(text.size()));
}

// A highlighter built now has seen no edits, so any difference is a state that `h` kept wrongly
// through them.
void checkAgainstFresh(Highlighter& h, const VectorLineSource& src) {
    Highlighter fresh(src);
    // Goes one past the last line, to cover the state the whole text ends in.
    for (int64_t i = 0; i <= src.lineCount(); ++i) check(h.startState(Line(i)) == fresh.startState(Line(i)));
    for (int64_t i = 0; i < src.lineCount(); ++i) {
        const std::vector<StyleRun> runs = h.runs(Line(i));
        checkRuns(src.line(i), runs);
        check(runs == fresh.runs(Line(i)));
    }
}

const char* const kSnippets[] = {"{",       "}",          "(*",  "*)",    "'",      "//",       "{$",  "(*$", "asm ",
                                 " end",    "case x of ", "1: ", "begin", "record", "class",    "=",   ";",   "try ",
                                 "except ", "property ",  "(",   ")",     "#13",    "\xD0\x9F", "\xFF"};

// Putting `lines` in place of the `count` lines at `first` takes one edit back.
struct Undo {
    int64_t first, count;
    Lines lines;
};

// One edit chosen by four bytes.
Undo edit(VectorLineSource& src, const uint8_t* b) {
    // With no lines, `line` and `here` are 0 and `text` is empty, so an edit that would replace a
    // line inserts one instead.
    const int64_t n = src.lineCount();
    const int64_t line = n ? b[0] % n : 0;
    const std::string text = n ? src.line(line) : std::string();
    // The + 1 allows the end of the line and avoids a modulo by zero on an empty one.
    const size_t pos = b[1] % (text.size() + 1);
    const int64_t here = n ? 1 : 0;
    Lines added;
    switch (b[2] % 6) {
    case 0: added = {text.substr(0, pos) + kSnippets[b[3] % std::size(kSnippets)] + text.substr(pos)}; break;
    // Cuts up to 7 bytes. The min keeps substr from throwing: in "begin" with pos 3 and 7 to cut,
    // the tail starts at 5, not 10, leaving "beg".
    case 1: added = {text.substr(0, pos) + text.substr(std::min<size_t>(text.size(), pos + b[3] % 8))}; break;
    case 2: added = {text.substr(0, pos), text.substr(pos)}; break;
    case 3:
        if (line + 1 < n) {
            // Joins the line with the next; undoing puts the two old lines back over the one.
            Lines old = src.replace(line, 2, {text + src.line(line + 1)});
            return {line, 1, std::move(old)};
        }
        break;  // delete the last line
    case 4: added = {kSnippets[b[3] % std::size(kSnippets)]}; break;
    default: {
        // Deletes one to three lines, clipped at the end of the text; on an empty text the count
        // is 0 and nothing changes.
        const int64_t count = std::min<int64_t>(n - line, 1 + b[3] % 3);
        Lines old = src.replace(line, count, {});
        return {line, 0, std::move(old)};
    }
    }
    const bool insertOnly = b[2] % 6 == 4;
    Lines old = src.replace(line, insertOnly ? 0 : here, added);
    // After a split, for example, `added` has two lines and `old` one, so undoing replaces two by
    // one.
    return {line, static_cast<int64_t>(added.size()), std::move(old)};
}

}  // namespace

// Layout: byte 0 = number of edits (1..4), then 4 bytes per edit, then the document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t edits = 1 + data[0] % 4;
    // With data[0] = 1 there are two edits, so nine bytes come before the document; a shorter
    // input has no full script.
    if (size < 1 + 4 * edits) return 0;
    const uint8_t* script = data + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + 4 * edits), size - 1 - 4 * edits);

    VectorLineSource src(vemra::splitLines(text));
    Highlighter h(src);
    // Connected before the first edit, since `h` learns of changes only through this call.
    src.listen(&h);
    std::vector<std::vector<StyleRun>> original;
    for (int64_t i = 0; i < src.lineCount(); ++i) {
        original.push_back(h.runs(Line(i)));
        checkRuns(src.line(i), original.back());
    }

    std::vector<Undo> undo;
    for (size_t e = 0; e < edits; ++e) {
        const uint8_t* b = script + 4 * e;
        undo.push_back(edit(src, b));
        // Draw a line now and then, so later edits meet partly re-lexed states.
        if (src.lineCount() > 0 && (b[3] & 0x80)) h.runs(Line(b[0] % src.lineCount()));
    }
    checkAgainstFresh(h, src);

    // Newest first: the line numbers of a record hold only for the text as its own edit left it.
    while (!undo.empty()) {
        src.replace(undo.back().first, undo.back().count, undo.back().lines);
        undo.pop_back();
    }
    // Must hold before the next loop, which indexes `original` by the present line numbers.
    check(src.lineCount() == static_cast<int64_t>(original.size()));
    for (int64_t i = 0; i < src.lineCount(); ++i) check(h.runs(Line(i)) == original[static_cast<size_t>(i)]);
    checkAgainstFresh(h, src);
    return 0;
}
