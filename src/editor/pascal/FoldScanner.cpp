// The block structure of Pascal as folding sees it: which words open and close a region.
#include "editor/pascal/FoldScanner.h"

#include <algorithm>
#include <string>

#include "editor/pascal/PascalLexer.h"
#include "editor/pascal/PascalLineLexer.h"

namespace vemra::editor {
namespace {

using Kind = FoldScanState::Kind;
using Prev = FoldScanState::Prev;

// A word in lower case, in a buffer of its own: no allocation per token.
// Longer words than any the scanner looks for come out empty.
struct Lower {
    char buf[16];
    size_t size = 0;
    explicit Lower(std::string_view word) {
        if (word.size() >= sizeof buf) return;
        for (char c : word) buf[size++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::string_view view() const { return {buf, size}; }
};

bool inComment(PascalMode mode) { return mode == PascalMode::BraceComment || mode == PascalMode::ParenComment; }

// Nesting level for a region opening now: one more than the regions around it.
uint8_t depthOf(const FoldScanState& s) {
    return static_cast<uint8_t>(std::min<int64_t>(255, 1 + static_cast<int64_t>(s.code.size() + s.directives.size())));
}

class LineScan {
public:
    LineScan(FoldScanState& s, FoldSink& sink, Line line) : s_(s), sink_(sink), line_(line) {}

    // Inlined into the lexer's loop: every token of code comes through here,
    // a word with the entry the lexer looked up for it.
    [[gnu::always_inline]] void token(std::string_view text, TokenKind kind, PascalWord word) {
        if (kind == TokenKind::Directive) {
            directive(text);
            return;
        }
        if (kind != TokenKind::ReservedWord) word = PascalWord::None;
        if (s_.pendingType && resolvePending(text, word)) return;
        if (word != PascalWord::None) reserved(word);
        else if (kind == TokenKind::Symbol) symbol(text);
        else s_.prev = Prev::Other;
    }

private:
    void push(Kind kind, Line start) { s_.code.push_back({kind, sink_.open(start, depthOf(s_)), false}); }

    // Drops the entries above index `keep` (blocks left unclosed by broken text).
    void dropAbove(size_t keep) {
        while (s_.code.size() > keep) {
            sink_.drop(s_.code.back().region);
            s_.code.pop_back();
        }
    }

    void dropAll() {
        dropAbove(0);
        s_.pendingType = false;
    }

    // The token after `= class` / `= object` / `= interface` decides whether a
    // body follows. Returns true when the token was taken up by that. `word`
    // is None unless the token is a keyword.
    bool resolvePending(std::string_view token, PascalWord word) {
        if (s_.pendingParens > 0) {
            if (token == "(") ++s_.pendingParens;
            else if (token == ")") --s_.pendingParens;
            return true;
        }
        if (token == "(") {
            s_.pendingParens = 1;
            return true;
        }
        if (word == PascalWord::Sealed || word == PascalWord::Abstract) return true;
        s_.pendingType = false;
        // `class of T`, and the forward declarations `= class;` and `= class(TParent);`.
        if (token == ";" || word == PascalWord::Of) return false;
        push(Kind::TypeBody, s_.pendingLine);
        return false;
    }

    bool insideType() const {
        return !s_.code.empty() && (s_.code.back().kind == Kind::Record || s_.code.back().kind == Kind::TypeBody);
    }

    void closeEnd() {
        // `end` closes the innermost block that ends in `end`; repeat loops
        // and routine headings above it were left open by broken text.
        for (size_t i = s_.code.size(); i-- > 0;) {
            const Kind k = s_.code[i].kind;
            if (k == Kind::Repeat || k == Kind::Routine) continue;
            dropAbove(i + 1);
            sink_.close(s_.code[i].region, line_);
            s_.code.pop_back();
            // The end of a routine's body ends the routine.
            if ((k == Kind::Block || k == Kind::Asm) && !s_.code.empty() && s_.code.back().kind == Kind::Routine &&
                s_.code.back().body) {
                sink_.close(s_.code.back().region, line_);
                s_.code.pop_back();
            }
            return;
        }
    }

    void closeUntil() {
        for (size_t i = s_.code.size(); i-- > 0;) {
            if (s_.code[i].kind == Kind::Routine) return;
            if (s_.code[i].kind != Kind::Repeat) continue;
            dropAbove(i + 1);
            sink_.close(s_.code[i].region, line_);
            s_.code.pop_back();
            return;
        }
    }

    void body(Kind kind) {
        if (!s_.code.empty() && s_.code.back().kind == Kind::Routine) s_.code.back().body = true;
        push(kind, line_);
    }

    void reserved(PascalWord word) {
        const Prev prev = s_.prev;
        s_.prev = Prev::Other;
        switch (word) {
        case PascalWord::Begin: body(Kind::Block); break;
        case PascalWord::Asm: body(Kind::Asm); break;
        case PascalWord::End: closeEnd(); break;
        case PascalWord::Until: closeUntil(); break;
        case PascalWord::Repeat: push(Kind::Repeat, line_); break;
        case PascalWord::Try: push(Kind::Try, line_); break;
        case PascalWord::Record: push(Kind::Record, line_); break;
        case PascalWord::Case:
            // A record's variant part ends with the record's own end.
            if (s_.code.empty() || s_.code.back().kind != Kind::Record) push(Kind::Case, line_);
            break;
        case PascalWord::Class:
        case PascalWord::Object:
        case PascalWord::Interface:
            if (prev == Prev::Equals) {
                s_.pendingType = true;
                s_.pendingParens = 0;
                s_.pendingLine = line_;
            } else if (word == PascalWord::Interface && prev != Prev::Colon) {
                dropAll();
                s_.interfaceSection = true;
            }
            break;
        case PascalWord::Routine:
            // Procedural types and parameters, methods declared in a type and
            // the headings of a unit's interface have no body here.
            if (prev != Prev::Equals && prev != Prev::Colon && prev != Prev::Of && !insideType() && !s_.interfaceSection)
                push(Kind::Routine, line_);
            break;
        case PascalWord::Forward:
        case PascalWord::External:
            if (!s_.code.empty() && s_.code.back().kind == Kind::Routine && !s_.code.back().body) {
                sink_.drop(s_.code.back().region);
                s_.code.pop_back();
            }
            break;
        case PascalWord::Section:
            dropAll();
            s_.interfaceSection = false;
            break;
        case PascalWord::Of: s_.prev = Prev::Of; break;
        case PascalWord::Packed:
        case PascalWord::Bitpacked: s_.prev = prev; break;  // `= packed record` reads as `= record`
        default: break;
        }
    }

    void symbol(std::string_view text) {
        if (text == "=") s_.prev = Prev::Equals;
        else if (text == ":") s_.prev = Prev::Colon;
        else s_.prev = Prev::Other;
    }

    void directive(std::string_view text) {
        std::string_view body;
        if (text.starts_with("{$")) body = text.substr(2);
        else if (text.starts_with("(*$")) body = text.substr(3);
        else return;  // the continuation of a directive spanning lines
        size_t n = 0;
        while (n < body.size() && ((body[n] | 0x20) >= 'a' && (body[n] | 0x20) <= 'z')) ++n;
        const Lower lowered(body.substr(0, n));
        const std::string_view name = lowered.view();
        if (name == "region") {
            s_.directives.push_back({Kind::Region, sink_.open(line_, depthOf(s_)), false});
        } else if (name == "if" || name == "ifdef" || name == "ifndef" || name == "ifopt") {
            s_.directives.push_back({Kind::Condition, sink_.open(line_, depthOf(s_)), false});
        } else if (name == "endregion" || name == "endif" || name == "ifend") {
            const Kind want = name == "endregion" ? Kind::Region : Kind::Condition;
            for (size_t i = s_.directives.size(); i-- > 0;) {
                if (s_.directives[i].kind != want) continue;
                sink_.close(s_.directives[i].region, line_);
                s_.directives.erase(s_.directives.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }

    FoldScanState& s_;
    FoldSink& sink_;
    Line line_;
};

}  // namespace

void FoldScanner::scanLine(FoldScanState& state, FoldSink& sink, Line line, std::string_view text,
                           std::vector<StyleRun>& scratch) {
    const PascalMode startMode = state.lex.mode;
    LineScan scan(state, sink, line);
    if (state.comment >= 0) {
        // A comment open since an earlier line closes here only if the line
        // ends outside any comment, and it must close before this line's own
        // regions open: so the line is lexed whole first.
        state.lex = PascalLexer::lexLine(text, state.lex, scratch);
        if (!inComment(state.lex.mode)) {
            sink.close(state.comment, line);
            state.comment = -1;
        }
        // The runs keep no table entries: the few keywords among them are looked up again.
        for (const StyleRun& r : scratch) {
            if (r.kind == TokenKind::Space || r.kind == TokenKind::Comment) continue;
            const std::string_view token = r.textIn(text);
            scan.token(token, r.kind, r.kind == TokenKind::ReservedWord ? lookupPascalWord(token).word : PascalWord::None);
        }
    } else {
        // The common case: the tokens go straight from the lexer to the scanner.
        auto out = [&](size_t from, size_t to, TokenKind kind, PascalWordInfo info) {
            if (kind != TokenKind::Space && kind != TokenKind::Comment) scan.token(text.substr(from, to - from), kind, info.word);
        };
        lexing::PascalLineLexer<decltype(out)>(text, state.lex, out).run();
    }
    // A comment left open at the line's end, which did not come from the line before.
    if (state.comment < 0 && inComment(state.lex.mode) && !inComment(startMode)) state.comment = sink.open(line, depthOf(state));
}

}  // namespace vemra::editor
