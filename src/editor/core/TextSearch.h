// Finding a pattern in the document's lines: plain text folded as Pascal names compare, whole words, regular expressions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/LineSource.h"
#include "editor/core/Types.h"

struct _GRegex;

namespace vemra::editor {

struct SearchOptions {
    bool matchCase = false;  // off: letters compared by foldCase (А and а, Ё and ё alike)
    bool wholeWord = false;  // no letter, digit or '_' right before or after the match
    bool regex = false;      // the pattern is a regular expression (GRegex's syntax)
    bool operator==(const SearchOptions&) const = default;
};

// A match: bytes [begin, end) of one line, never empty.
struct LineMatch {
    Byte begin;
    Byte end;
    bool operator==(const LineMatch&) const = default;
};

// A match found in the document, and whether the search went round the text's end to find it.
struct DocumentMatch {
    Line line;
    LineMatch bytes;
    bool wrapped = false;
};

// Matches never span lines and never overlap: after a match the search goes
// on at its end. Lines are searched as they are: in plain text an invalid
// UTF-8 byte or a NUL matches only itself; a regular expression reads each
// invalid byte as one control character (U+001A), which `.` matches and no
// letter does, so a broken line is still searched.
class TextSearch {
public:
    TextSearch();
    ~TextSearch();
    TextSearch(const TextSearch&) = delete;
    TextSearch& operator=(const TextSearch&) = delete;

    // Sets what to look for. Returns false when the regular expression does
    // not compile; error() then holds GRegex's message and nothing is found.
    bool setPattern(std::string_view pattern, SearchOptions options);
    const std::string& pattern() const { return pattern_; }
    const SearchOptions& options() const { return options_; }
    const std::string& error() const { return error_; }
    // Whether there is anything to find: a pattern that is not empty and compiled.
    bool active() const { return !pattern_.empty() && error_.empty(); }

    // The first match on `text` that begins at or after `from`.
    std::optional<LineMatch> firstIn(std::string_view text, Byte from) const;
    // The last match on `text` that begins before `before`.
    std::optional<LineMatch> lastIn(std::string_view text, Byte before) const;
    // Every match on `text`, appended to `out`.
    void allIn(std::string_view text, std::vector<LineMatch>& out) const;
    // Counts every match on `text` and appends the first `keep` of them to
    // `out`: a 5 MB line of matches is counted without a list of millions.
    int64_t countIn(std::string_view text, std::vector<LineMatch>& out, size_t keep) const;

    // The nearest match after `from` (forward: beginning at or after it) or
    // before it (backward: beginning before it), going round the text's end
    // once when there is none on that side. The whole walk at once; MatchSeek
    // takes it a slice at a time.
    std::optional<DocumentMatch> next(const LineSource& lines, Position from, bool forward) const;

    // What replaces a match: `with` as it is, or for a regular expression
    // with \0 ... \9 and named references to the match's groups expanded.
    std::string replacementFor(std::string_view text, LineMatch match, std::string_view with) const;

private:
    struct RegexFree {
        void operator()(_GRegex* regex) const;
    };
    // Hands each match at or after `from` to `take`, in order, until it returns false.
    template <class Fn>
    void eachMatch(std::string_view text, Byte from, Fn&& take) const;
    // The next plain-text match at or after `from`, the whole-word rule not applied.
    std::optional<LineMatch> plainMatch(std::string_view text, Byte from) const;
    std::optional<LineMatch> foldedMatch(std::string_view text, Byte from) const;
    static bool standsAlone(std::string_view text, LineMatch m);

    std::string pattern_;
    SearchOptions options_;
    std::string error_;
    std::unique_ptr<_GRegex, RegexFree> regex_;
    // For a search ignoring case: the bytes a line's character may start with
    // to be the pattern's first character in some case.
    bool leadBytes_[256] = {};
};

}  // namespace vemra::editor
