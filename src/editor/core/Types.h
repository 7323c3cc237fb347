// Distinct index types of the editor, so a line is never mixed up with a byte or a column.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <ostream>

namespace vemra::editor {

// A zero-based index of one kind. Arithmetic stays within the kind; crossing
// kinds needs .value, which makes every conversion visible in the code.
template <class Tag>
struct Index {
    int64_t value = 0;

    constexpr Index() = default;
    constexpr explicit Index(int64_t v) : value(v) {}

    constexpr auto operator<=>(const Index&) const = default;

    constexpr Index& operator++() {
        ++value;
        return *this;
    }
    constexpr Index& operator--() {
        --value;
        return *this;
    }
    constexpr Index& operator+=(int64_t d) {
        value += d;
        return *this;
    }
    constexpr Index& operator-=(int64_t d) {
        value -= d;
        return *this;
    }
    friend constexpr Index operator+(Index a, int64_t d) { return Index(a.value + d); }
    friend constexpr Index operator-(Index a, int64_t d) { return Index(a.value - d); }
    friend constexpr int64_t operator-(Index a, Index b) { return a.value - b.value; }
    // For messages of failed checks.
    friend std::ostream& operator<<(std::ostream& os, Index i) { return os << i.value; }
};

struct LineTag {};
struct ByteTag {};
struct ColumnTag {};
struct RowTag {};

// Index of a line in the document, from 0 (the caret's line number shown to the user is Line + 1).
using Line = Index<LineTag>;
// Offset of a byte within one line's UTF-8 text.
using Byte = Index<ByteTag>;
// Display column, from 0: where a character is drawn on a monospaced grid,
// which differs from Byte for non-ASCII text and past the end of a line.
using Column = Index<ColumnTag>;

// A shown row, from 0: a folded block takes one row for all its lines.
using Row = Index<RowTag>;

// A place in the document: a line and a byte offset within it.
struct Position {
    Line line;
    Byte byte;
    constexpr auto operator<=>(const Position&) const = default;
};

}  // namespace vemra::editor

template <class Tag>
struct std::hash<vemra::editor::Index<Tag>> {
    size_t operator()(const vemra::editor::Index<Tag>& i) const noexcept { return std::hash<int64_t>()(i.value); }
};
