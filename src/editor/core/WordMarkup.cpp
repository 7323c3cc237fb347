// Finding the occurrences of the marked word in the drawn part of a line.
#include "editor/core/WordMarkup.h"

#include <algorithm>

#include "editor/core/CaretWord.h"
#include "editor/core/CaseFold.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

void WordMarkup::markAt(std::string_view line, Byte caret) {
    const auto range = CaretWord::identifierAround(line, caret, false);
    word_.assign(line.substr(static_cast<size_t>(range.from.value), static_cast<size_t>(range.to - range.from)));
}

std::vector<WordMarkup::Range> WordMarkup::matchesIn(std::string_view line, Byte fromByte, Byte toByte) const {
    std::vector<Range> out;
    if (word_.empty()) return out;
    using utf8::CharClass;
    const auto size = static_cast<int64_t>(line.size());
    const int64_t to = std::clamp<int64_t>(toByte.value, 0, size);
    // A word longer than this cannot equal the marked one in any case form,
    // so neither walk below goes further over one run of word characters.
    const auto longest = static_cast<int64_t>(word_.size()) * 2 + 8;
    auto isWord = [&](int64_t byte) { return utf8::classAt(line, byte) == CharClass::Word; };

    // Start at the beginning of the word the range starts in.
    int64_t at = std::clamp<int64_t>(fromByte.value, 0, size);
    if (!utf8::isBoundary(line, at)) at = utf8::previousBoundary(line, at);
    const int64_t lowest = std::max<int64_t>(0, at - longest);
    while (at > lowest && at < size && isWord(at)) {
        const int64_t prev = utf8::previousBoundary(line, at);
        if (!isWord(prev)) break;
        at = prev;
    }
    bool inWord = at > 0 && isWord(utf8::previousBoundary(line, at));

    while (at < to) {
        if (!isWord(at)) {
            inWord = false;
            at = utf8::nextBoundary(line, at);
            continue;
        }
        if (inWord) {  // the rest of a word too long to match
            at = utf8::nextBoundary(line, at);
            continue;
        }
        int64_t end = at;
        while (end < size && end - at <= longest && isWord(end)) end = utf8::nextBoundary(line, end);
        if (end - at <= longest && equalsIgnoringCase(line.substr(static_cast<size_t>(at), static_cast<size_t>(end - at)), word_))
            out.push_back({Byte(at), Byte(end)});
        at = end;
        inWord = true;
    }
    return out;
}

}  // namespace vemra::editor
