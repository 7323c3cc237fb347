// The text's byte buffer and line index: moving the gap, replacing a run of lines, growing.
#include "editor/core/TextStore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace vemra::editor {

TextStore::TextStore(std::string text, ChangeState state) : bytes_(std::move(text)) {
    if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += '\n';
    const size_t size = bytes_.size();
    const char* data = bytes_.data();
    // Counted first so that the index takes exactly the room it needs.
    const auto lines = static_cast<size_t>(std::count(data, data + size, '\n'));
    starts_.reserve(lines);
    if (size > 0) starts_.push_back(0);
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(data + size - p))));) {
        ++p;
        if (p < data + size) starts_.push_back(static_cast<uint64_t>(p - data));
    }
    startsGapStart_ = startsGapEnd_ = starts_.size();
    states_ = GapBuffer<ChangeState>(std::vector<ChangeState>(lines, state));
    // The string's spare capacity becomes the gap at the end of the text.
    gapStart_ = size;
    bytes_.resize(bytes_.capacity());
    gapEnd_ = bytes_.size();
}

TextStore& TextStore::operator=(TextStore&& other) noexcept {
    bytes_ = std::exchange(other.bytes_, {});
    gapStart_ = std::exchange(other.gapStart_, 0);
    gapEnd_ = std::exchange(other.gapEnd_, 0);
    starts_ = std::exchange(other.starts_, {});
    startsGapStart_ = std::exchange(other.startsGapStart_, 0);
    startsGapEnd_ = std::exchange(other.startsGapEnd_, 0);
    states_ = std::exchange(other.states_, {});
    return *this;
}

void TextStore::setEveryState(ChangeState s) {
    for (size_t i = 0; i < states_.size(); ++i) states_[i] = s;
}

void TextStore::moveGapToLine(size_t line) {
    const size_t here = startsGapStart_;
    if (line == here) return;
    const size_t size = byteCount();
    char* data = bytes_.data();
    if (line < here) {
        // Lines [line, here) go behind the gap and count from the end from now on.
        const size_t from = starts_[line];
        const size_t n = gapStart_ - from;
        std::memmove(data + from + gapLength(), data + from, n);
        gapStart_ = from;
        gapEnd_ -= n;
        for (size_t i = here; i-- > line;) starts_[--startsGapEnd_] = size - starts_[i];
        startsGapStart_ = line;
    } else {
        const size_t to = start(line);
        const size_t n = to - gapStart_;
        std::memmove(data + gapStart_, data + gapEnd_, n);
        gapStart_ += n;
        gapEnd_ += n;
        for (size_t i = here; i < line; ++i) starts_[startsGapStart_++] = size - starts_[startsGapEnd_++];
    }
}

void TextStore::growGap(size_t need) {
    if (gapLength() >= need) return;
    // Room in proportion to the text, so that growing costs little per byte typed.
    const size_t size = byteCount();
    const size_t room = std::max({need, size / 16, size_t{4096}});
    std::string grown(size + room, '\0');
    const size_t tail = bytes_.size() - gapEnd_;
    std::memcpy(grown.data(), bytes_.data(), gapStart_);
    std::memcpy(grown.data() + grown.size() - tail, bytes_.data() + gapEnd_, tail);
    gapEnd_ = grown.size() - tail;
    bytes_ = std::move(grown);
}

void TextStore::pushStart(size_t start) {
    if (startsGapStart_ == startsGapEnd_) {
        const size_t count = starts_.size();
        const size_t room = std::max(count / 8, size_t{16});
        std::vector<uint64_t> grown(count + room);
        std::copy(starts_.begin(), starts_.begin() + static_cast<ptrdiff_t>(startsGapStart_), grown.begin());
        std::copy(starts_.begin() + static_cast<ptrdiff_t>(startsGapEnd_), starts_.end(),
                  grown.begin() + static_cast<ptrdiff_t>(startsGapEnd_ + room));
        startsGapEnd_ += room;
        starts_ = std::move(grown);
    }
    starts_[startsGapStart_++] = start;
}

size_t TextStore::replace(size_t first, size_t removed, size_t fromByte, size_t toLine, size_t toByte, std::string_view text,
                          ChangeState fresh) {
    // Text taken from this very store (a line copied onto another) would move under our feet.
    if (!text.empty() && text.data() >= bytes_.data() && text.data() < bytes_.data() + bytes_.size()) {
        const std::string copy(text);
        return replace(first, removed, fromByte, toLine, toByte, copy, fresh);
    }
    const size_t lineStart = start(first);
    const size_t from = lineStart + fromByte;
    const size_t to = start(toLine) + toByte;
    // The gap goes behind the last line touched: everything the edit changes
    // then lies just before it, and only the rest of that last line moves.
    moveGapToLine(first + removed);
    const size_t tail = gapStart_ - to;
    if (text.size() > to - from) growGap(text.size() - (to - from));
    char* data = bytes_.data();
    std::memmove(data + from + text.size(), data + to, tail);
    if (!text.empty()) std::memcpy(data + from, text.data(), text.size());
    gapStart_ = from + text.size() + tail;

    // Within one line (what typing does) the index keeps its entries: the
    // line's start stays, and the lines after count from the end.
    if (removed == 1 && toLine == first && text.find('\n') == std::string_view::npos) {
        states_[first] = fresh;
        return 1;
    }
    // The entries of the removed lines give way to those of the new ones.
    startsGapStart_ = first;
    if (gapStart_ > lineStart) pushStart(lineStart);
    for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', nl + 1))
        if (from + nl + 1 < gapStart_) pushStart(from + nl + 1);
    const size_t inserted = startsGapStart_ - first;

    constexpr size_t kFew = 16;
    if (inserted <= kFew) {
        std::array<ChangeState, kFew> states;
        states.fill(fresh);
        states_.replace(first, removed, states.begin(), states.begin() + static_cast<ptrdiff_t>(inserted));
    } else {
        const std::vector<ChangeState> states(inserted, fresh);
        states_.replace(first, removed, states.begin(), states.end());
    }
    return inserted;
}

std::string TextStore::text() const {
    std::string out;
    out.reserve(byteCount());
    out.append(bytes_.data(), gapStart_);
    out.append(bytes_.data() + gapEnd_, bytes_.size() - gapEnd_);
    return out;
}

bool TextStore::consistent() const {
    if (gapStart_ > gapEnd_ || gapEnd_ > bytes_.size()) return false;
    if (startsGapStart_ > startsGapEnd_ || startsGapEnd_ > starts_.size()) return false;
    if (states_.size() != lineCount() || !states_.consistent()) return false;
    if ((byteCount() == 0) != (lineCount() == 0)) return false;
    if (gapStart_ != start(startsGapStart_)) return false;
    for (size_t i = 0; i < lineCount(); ++i) {
        if (start(i) >= start(i + 1)) return false;
        const std::string_view l = line(i);
        if (l.find('\n') != std::string_view::npos || l.data()[l.size()] != '\n') return false;
    }
    return true;
}

}  // namespace vemra::editor
