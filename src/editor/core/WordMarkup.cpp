// Finding the occurrences of the marked word in the drawn part of a line.
#include "editor/core/WordMarkup.h"

#include <algorithm>

#include "editor/core/CaretWord.h"
#include "editor/core/CaseFold.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {

void WordMarkup::markAt(std::string_view line, Byte caret) {
    const auto range = CaretWord::identifierAround(line, caret, false);
    word_.assign(utf8::slice(line, range.from, range.to));
}

std::vector<WordMarkup::Range> WordMarkup::matchesIn(std::string_view line, Byte fromByte, Byte toByte) const {
    std::vector<Range> out;
    if (word_.empty()) return out;
    using utf8::CharClass;
    const Byte size = utf8::endOf(line);
    const Byte to = std::clamp(toByte, Byte(0), size);
    // A word longer than this cannot equal the marked one in any case form,
    // so neither walk below goes further over one run of word characters.
    const auto longest = static_cast<int64_t>(word_.size()) * 2 + 8;
    auto isWord = [&](Byte byte) { return utf8::classAt(line, byte) == CharClass::Word; };

    // Start at the beginning of the word the range starts in.
    Byte at = std::clamp(fromByte, Byte(0), size);
    if (!utf8::isBoundary(line, at)) at = utf8::previousBoundary(line, at);
    const Byte lowest = std::max(Byte(0), at - longest);
    if (at < size && isWord(at)) at = utf8::runStart(line, at, CharClass::Word, lowest);
    bool inWord = at > Byte(0) && isWord(utf8::previousBoundary(line, at));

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
        const Byte end = utf8::runEnd(line, at, CharClass::Word, at + longest + 1);
        if (end - at <= longest && equalsIgnoringCase(utf8::slice(line, at, end), word_)) out.push_back({at, end});
        at = end;
        inWord = true;
    }
    return out;
}

}  // namespace vemra::editor
