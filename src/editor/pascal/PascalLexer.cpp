// Lexing a line into style runs, for the highlighter, the exporter and the uses clause reader.
#include "editor/pascal/PascalLexer.h"

#include <algorithm>

#include "editor/pascal/PascalLineLexer.h"

namespace vemra::editor {

namespace {

// Keeps the runs that overlap the window's bytes.
struct KeptRuns {
    std::vector<StyleRun>& runs;
    size_t from;
    size_t to;
    void operator()(size_t a, size_t b, TokenKind kind) {
        if (b > from && a < to) runs.push_back({Byte(static_cast<int64_t>(a)), static_cast<int64_t>(b - a), kind});
    }
};

}  // namespace

PascalState PascalLexer::lexLine(std::string_view line, const PascalState& start, std::vector<StyleRun>& runs) {
    return lexLine(line, start, runs, Window{0, static_cast<int64_t>(line.size()), false});
}

PascalState PascalLexer::lexLine(std::string_view line, const PascalState& start, std::vector<StyleRun>& runs, Window window) {
    runs.clear();
    PascalState state = start;
    KeptRuns out{runs, static_cast<size_t>(std::max<int64_t>(window.from, 0)),
                 static_cast<size_t>(std::max<int64_t>(window.to, 0))};
    lexing::PascalLineLexer<KeptRuns>(line, state, out, window.stopAtEnd ? out.to : line.size()).run();
    return state;
}

}  // namespace vemra::editor
