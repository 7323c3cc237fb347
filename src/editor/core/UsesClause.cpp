// Reads the text's tokens with the highlighter's lexer, so comments and strings never name a unit.
#include "editor/core/UsesClause.h"

#include <vector>

#include "editor/pascal/PascalLexer.h"

namespace vemra::editor {
namespace {

// Scans the text line by line and run by run, tracking whether it is between a `uses` and its `;`.
// Words match by folding only A to Z, so other bytes must be equal.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<Position> findUsesOf(const LineSource& lines, std::string_view unit) {
    std::optional<Position> firstUses;
    bool inClause = false;
    PascalState state{};
    std::vector<StyleRun> runs;
    for (Line line(0); line < lines.endLine(); ++line) {
        const std::string_view text = lines.lineText(line);
        // The state passes from line to line, so a comment left open above still hides words here.
        state = PascalLexer::lexLine(text, state, runs);
        for (const StyleRun& run : runs) {
            const std::string_view word = run.textIn(text);
            if (run.kind == TokenKind::ReservedWord) {
                if (sameWord(word, "uses")) {
                    inClause = true;
                    // Set once, as the fallback when no clause names the unit.
                    if (!firstUses) firstUses = Position{line, run.start};
                } else if (sameWord(word, "begin")) {
                    return firstUses;
                }
            } else if (inClause && run.kind == TokenKind::Identifier && sameWord(word, unit)) {
                return Position{line, run.start};
            } else if (run.kind == TokenKind::Symbol && word == ";") {
                // A later `uses` sets this again, so further clauses before `begin` are searched
                // too.
                inClause = false;
            }
        }
    }
    return firstUses;
}

}  // namespace vemra::editor
