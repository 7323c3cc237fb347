// Plain text is found with a byte search or a folded compare from the possible first bytes; regular expressions by GRegex.
#include "editor/core/TextSearch.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "editor/core/CaseFold.h"
#include "editor/core/MatchSeek.h"
#include "editor/core/Utf8.h"
#include "system/ValidUtf8.h"

namespace vemra::editor {

namespace {

// Code points above this fold to themselves (see foldCase).
constexpr char32_t kFoldedRangeEnd = 0x530;

// The first byte of a code point's UTF-8 form.
unsigned char leadByte(char32_t c) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    if (c < 0x800) return static_cast<unsigned char>(0xC0 | (c >> 6));
    if (c < 0x10000) return static_cast<unsigned char>(0xE0 | (c >> 12));
    return static_cast<unsigned char>(0xF0 | (c >> 18));
}

// GRegex works on UTF-8: a line with broken bytes is searched as a copy in
// which each of them is one U+001A, so offsets stay those of the line.
std::string_view regexSubject(std::string_view text, std::string& scratch) {
    if (isWellFormedUtf8(text)) return text;
    scratch.assign(text);
    for (size_t i = 0; i < scratch.size();) {
        const size_t n = utf8CharLength(scratch, i);
        if (n == 0) {
            scratch[i] = '\x1A';
            ++i;
        } else {
            i += n;
        }
    }
    return scratch;
}

bool isWordAt(std::string_view text, Byte at) {
    return at >= Byte(0) && at < utf8::endOf(text) && utf8::classAt(text, at) == utf8::CharClass::Word;
}

}  // namespace

void TextSearch::RegexFree::operator()(_GRegex* regex) const { g_regex_unref(regex); }

TextSearch::TextSearch() = default;
TextSearch::~TextSearch() = default;

bool TextSearch::setPattern(std::string_view pattern, SearchOptions options) {
    pattern_.assign(pattern);
    options_ = options;
    error_.clear();
    regex_.reset();
    std::fill(std::begin(leadBytes_), std::end(leadBytes_), false);
    if (pattern_.empty()) return true;
    if (options.regex) {
        const int flags = G_REGEX_OPTIMIZE | (options.matchCase ? 0 : G_REGEX_CASELESS);
        GError* error = nullptr;
        // GRegex takes the pattern only up to a NUL and hands it to PCRE
        // unchecked, which crashes on bytes that are not UTF-8: say what it
        // cannot take rather than search for part of it.
        if (pattern_.find('\0') != std::string::npos) {
            error_ = "Символ NUL в регулярном выражении";
            return false;
        }
        if (!isWellFormedUtf8(pattern_)) {
            error_ = "Регулярное выражение не в UTF-8";
            return false;
        }
        GRegex* compiled = g_regex_new(pattern_.c_str(), GRegexCompileFlags(flags), GRegexMatchFlags(0), &error);
        if (!compiled) {
            error_ = error && error->message ? error->message : "invalid regular expression";
            if (error) g_error_free(error);
            return false;
        }
        regex_.reset(compiled);
        return true;
    }
    if (!options.matchCase) {
        const auto first = utf8::decode(pattern_, Byte(0));
        if (first.bad) {
            leadBytes_[static_cast<unsigned char>(pattern_[0])] = true;
        } else {
            const char32_t folded = foldCase(first.code);
            leadBytes_[leadByte(first.code)] = true;
            leadBytes_[leadByte(folded)] = true;
            for (char32_t c = 0; c < kFoldedRangeEnd; ++c)
                if (foldCase(c) == folded) leadBytes_[leadByte(c)] = true;
        }
    }
    return true;
}

std::optional<LineMatch> TextSearch::foldedMatch(std::string_view text, Byte from) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = static_cast<size_t>(from.value); i < n; ++i) {
        if (!leadBytes_[bytes[i]]) continue;
        const int64_t length = foldedPrefixLength(text.substr(i), pattern_);
        // A byte that only looks like the pattern's start, inside a character,
        // is no match; nor is one whose end (a pattern ending in a lone lead
        // byte) takes part of a character.
        const Byte begin(static_cast<int64_t>(i));
        if (length > 0 && utf8::isBoundary(text, begin) && utf8::isBoundary(text, begin + length))
            return LineMatch{begin, begin + length};
    }
    return std::nullopt;
}

template <class Fn>
void TextSearch::eachMatch(std::string_view text, Byte from, Fn&& take) const {
    if (!active() || from > utf8::endOf(text)) return;
    from = std::max(from, Byte(0));
    const auto wanted = [&](LineMatch m) { return !options_.wholeWord || standsAlone(text, m); };
    if (options_.regex) {
        // One walk through the line: checking a long line's bytes again for
        // every match would make a line of many matches quadratic.
        std::string scratch;
        const std::string_view subject = regexSubject(text, scratch);
        GMatchInfo* info = nullptr;
        g_regex_match_full(regex_.get(), subject.data(), static_cast<gssize>(subject.size()), static_cast<gint>(from.value),
                           GRegexMatchFlags(0), &info, nullptr);
        while (info && g_match_info_matches(info)) {
            gint begin = 0, end = 0;
            // An empty match (of "a*" or "^") finds nothing to show or replace.
            if (g_match_info_fetch_pos(info, 0, &begin, &end) && end > begin) {
                const LineMatch m{Byte(begin), Byte(end)};
                if (wanted(m) && !take(m)) break;
            }
            if (!g_match_info_next(info, nullptr)) break;
        }
        g_match_info_free(info);
        return;
    }
    while (const auto m = plainMatch(text, from)) {
        if (wanted(*m)) {
            if (!take(*m)) return;
            from = m->end;
        } else {
            // A match inside a longer word: look again from its next character.
            from = utf8::nextBoundary(text, m->begin);
        }
    }
}

std::optional<LineMatch> TextSearch::plainMatch(std::string_view text, Byte from) const {
    if (from > utf8::endOf(text)) return std::nullopt;
    if (!options_.matchCase) return foldedMatch(text, from);
    // A pattern that begins or ends with a byte that is no character (a lone
    // lead byte) can meet part of a character of the text: that is no match.
    for (size_t at = text.find(pattern_, static_cast<size_t>(from.value)); at != std::string_view::npos;
         at = text.find(pattern_, at + 1)) {
        const Byte begin(static_cast<int64_t>(at));
        const Byte end = begin + static_cast<int64_t>(pattern_.size());
        if (utf8::isBoundary(text, begin) && utf8::isBoundary(text, end)) return LineMatch{begin, end};
    }
    return std::nullopt;
}

bool TextSearch::standsAlone(std::string_view text, LineMatch m) {
    if (m.begin > Byte(0) && isWordAt(text, m.begin) && isWordAt(text, utf8::previousBoundary(text, m.begin))) return false;
    if (m.end < utf8::endOf(text) && isWordAt(text, m.end) && isWordAt(text, utf8::previousBoundary(text, m.end))) return false;
    return true;
}

std::optional<LineMatch> TextSearch::firstIn(std::string_view text, Byte from) const {
    std::optional<LineMatch> first;
    eachMatch(text, from, [&](LineMatch m) {
        first = m;
        return false;
    });
    return first;
}

std::optional<LineMatch> TextSearch::lastIn(std::string_view text, Byte before) const {
    std::optional<LineMatch> last;
    eachMatch(text, Byte(0), [&](LineMatch m) {
        if (m.begin >= before) return false;
        last = m;
        return true;
    });
    return last;
}

void TextSearch::allIn(std::string_view text, std::vector<LineMatch>& out) const {
    countIn(text, out, std::numeric_limits<size_t>::max());
}

int64_t TextSearch::countIn(std::string_view text, std::vector<LineMatch>& out, size_t keep) const {
    int64_t count = 0;
    eachMatch(text, Byte(0), [&](LineMatch m) {
        if (static_cast<uint64_t>(count) < keep) out.push_back(m);
        ++count;
        return true;
    });
    return count;
}

std::optional<DocumentMatch> TextSearch::next(const LineSource& lines, Position from, bool forward) const {
    MatchSeek seek;
    seek.start(lines, from, forward);
    seek.advance(lines, *this, std::chrono::steady_clock::time_point::max());
    return seek.found();
}

std::string TextSearch::replacementFor(std::string_view text, LineMatch match, std::string_view with) const {
    if (!options_.regex || !regex_) return std::string(with);
    const std::string withText(with);
    std::string scratch;
    const std::string_view subject = regexSubject(text, scratch);
    GMatchInfo* info = nullptr;
    std::string out(with);
    if (g_regex_match_full(regex_.get(), subject.data(), static_cast<gssize>(subject.size()),
                           static_cast<gint>(match.begin.value), G_REGEX_MATCH_ANCHORED, &info, nullptr)) {
        GError* error = nullptr;
        if (gchar* expanded = g_match_info_expand_references(info, withText.c_str(), &error)) {
            out = expanded;
            g_free(expanded);
        }
        if (error) g_error_free(error);
    }
    g_match_info_free(info);
    return out;
}

}  // namespace vemra::editor
