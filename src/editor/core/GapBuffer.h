// A sequence with a movable gap, so that edits near the last edit cost little however long the sequence is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vemra::editor {

// Elements [0, gapStart_) and [gapEnd_, store_.size()) hold the sequence; the
// slots in between are default-constructed spares. Replacing a range moves the
// gap there first (cost: the distance from the previous edit), then fills it, so
// typing line after line in the middle of a long document stays cheap, unlike
// inserting into a plain vector, which moves every element after the point.
template <class T>
class GapBuffer {
public:
    GapBuffer() = default;
    explicit GapBuffer(std::vector<T> items) : store_(std::move(items)), gapStart_(store_.size()), gapEnd_(store_.size()) {}

    size_t size() const { return store_.size() - gapLength(); }
    bool empty() const { return size() == 0; }

    T& operator[](size_t i) { return store_[physical(i)]; }
    const T& operator[](size_t i) const { return store_[physical(i)]; }

    // Replaces elements [pos, pos + removeCount) with the given ones, in order.
    template <class It>
    void replace(size_t pos, size_t removeCount, It first, It last) {
        if (pos > size() || removeCount > size() - pos) throw std::out_of_range("GapBuffer::replace");
        moveGapTo(pos);
        for (size_t i = 0; i < removeCount; ++i) store_[gapEnd_ + i] = T{};  // free what the removed held
        gapEnd_ += removeCount;
        const auto count = static_cast<size_t>(std::distance(first, last));
        reserveGap(count);
        for (; first != last; ++first) store_[gapStart_++] = std::move(*first);
    }

    void clear() {
        store_.clear();
        gapStart_ = gapEnd_ = 0;
    }

    // For the invariant checks of the owner.
    bool consistent() const { return gapStart_ <= gapEnd_ && gapEnd_ <= store_.size(); }

private:
    size_t gapLength() const { return gapEnd_ - gapStart_; }
    size_t physical(size_t i) const { return i < gapStart_ ? i : i + gapLength(); }

    void moveGapTo(size_t pos) {
        if (gapStart_ == gapEnd_) {
            // An empty gap moves for free; moving elements onto themselves
            // would be self-move-assignment, which may empty them.
            gapStart_ = gapEnd_ = pos;
        } else if (pos < gapStart_) {
            // Elements [pos, gapStart_) go to the end of the gap.
            const size_t n = gapStart_ - pos;
            std::move_backward(store_.begin() + static_cast<ptrdiff_t>(pos), store_.begin() + static_cast<ptrdiff_t>(gapStart_),
                               store_.begin() + static_cast<ptrdiff_t>(gapEnd_));
            gapStart_ -= n;
            gapEnd_ -= n;
        } else if (pos > gapStart_) {
            const size_t n = pos - gapStart_;
            std::move(store_.begin() + static_cast<ptrdiff_t>(gapEnd_), store_.begin() + static_cast<ptrdiff_t>(gapEnd_ + n),
                      store_.begin() + static_cast<ptrdiff_t>(gapStart_));
            gapStart_ += n;
            gapEnd_ += n;
        }
    }

    // Grows the store geometrically so that the gap holds at least `need` slots.
    void reserveGap(size_t need) {
        if (gapLength() >= need) return;
        const size_t used = size();
        const size_t capacity = std::max({used + need, store_.size() * 2, size_t{16}});
        std::vector<T> grown(capacity);
        const size_t tail = store_.size() - gapEnd_;
        std::move(store_.begin(), store_.begin() + static_cast<ptrdiff_t>(gapStart_), grown.begin());
        std::move(store_.begin() + static_cast<ptrdiff_t>(gapEnd_), store_.end(), grown.end() - static_cast<ptrdiff_t>(tail));
        store_ = std::move(grown);
        gapEnd_ = capacity - tail;
    }

    std::vector<T> store_;
    size_t gapStart_ = 0;
    size_t gapEnd_ = 0;
};

}  // namespace vemra::editor
