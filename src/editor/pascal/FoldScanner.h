// Finds where foldable blocks of Pascal open and close, one lexed line at a time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/pascal/PascalState.h"
#include "editor/core/StyleRun.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// A block of lines a reader may fold. The region covers lines start..end;
// folding it hides the lines after `start`, up to `end`, or up to the line
// before `end` when another block starts on the end line (`end else begin`),
// so that folding one block never hides where the next one opens.
struct FoldRegion {
    Line start;
    Line end;
    uint8_t depth = 1;  // 1 for a block inside no other
    bool keepsLastLine = false;

    Line hiddenEnd() const { return keepsLastLine ? end - 1 : end; }
    bool foldable() const { return hiddenEnd() > start; }
    bool operator==(const FoldRegion&) const = default;
};

// What the scanner hands its owner: regions as they open, close or turn out
// to be no blocks at all. Region ids are the owner's.
class FoldSink {
public:
    virtual ~FoldSink() = default;
    virtual int32_t open(Line start, uint8_t depth) = 0;
    virtual void close(int32_t region, Line end) = 0;
    virtual void drop(int32_t region) = 0;
};

// The scanner's state between lines: a plain value, so its owner can keep
// copies at intervals and scan again from there after an edit.
struct FoldScanState {
    enum class Kind : uint8_t { Block, Asm, Repeat, Case, Try, Record, TypeBody, Routine, Region, Condition };
    struct Open {
        Kind kind;
        int32_t region;
        bool body = false;  // a routine whose begin (or asm) was met
    };
    std::vector<Open> code;        // begin/end and the like, innermost last
    std::vector<Open> directives;  // {$region} and {$if...}, innermost last
    int32_t comment = -1;          // the multi-line comment open at the line's end
    // The last token that decides what a following word means.
    enum class Prev : uint8_t { Other, Equals, Colon, Of };
    Prev prev = Prev::Other;
    // After `= class`, `= object` or `= interface`: a body follows unless the
    // next token (after a parent list) is `;` or `of`.
    bool pendingType = false;
    uint8_t pendingParens = 0;
    Line pendingLine;
    bool interfaceSection = false;  // a unit's interface: routine headings have no bodies
    PascalState lex;                // the lexer's state at the line's start

    int64_t openCount() const { return static_cast<int64_t>(code.size() + directives.size()) + (comment >= 0 ? 1 : 0); }
};

// Recognised blocks: begin, case, try, asm (to their end), repeat (to its
// until), record, class, object and interface types (to their end),
// routines (from the heading to the end of their body), {$region} to
// {$endregion}, {$if...} to {$endif}, and comments spanning lines. A block
// that opens and closes on one line is no region. Unbalanced text never
// throws: an `end` with nothing open is passed over, and blocks still open
// when a new section starts (implementation, initialization...) are dropped.
class FoldScanner {
public:
    FoldScanner() = delete;

    // Lexes and scans one line, from the lexer's state in `state.lex`, which
    // it leaves at the line's end. `scratch` is room for the line's runs when
    // they are needed whole.
    static void scanLine(FoldScanState& state, FoldSink& sink, Line line, std::string_view text, std::vector<StyleRun>& scratch);
};

}  // namespace vemra::editor
