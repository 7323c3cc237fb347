// A text as the two stretches of bytes it lies in, so that it is read where it is instead of copied whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra {

// The editor keeps its text in one buffer around a gap: the bytes before the
// gap, then those after it. A text in one piece has an empty second one.
// The views are borrowed: valid only as long as the text they look at.
struct TextPieces {
    std::string_view first, second;

    TextPieces() = default;
    TextPieces(std::string_view whole) : first(whole) {}
    TextPieces(const std::string& whole) : first(whole) {}
    TextPieces(const char* whole) : first(whole) {}
    TextPieces(std::string_view before, std::string_view after) : first(before), second(after) {}

    std::size_t size() const { return first.size() + second.size(); }
    bool empty() const { return size() == 0; }
    char operator[](std::size_t i) const { return i < first.size() ? first[i] : second[i - first.size()]; }
    bool contains(char c) const { return first.find(c) != std::string_view::npos || second.find(c) != std::string_view::npos; }
    std::string joined() const { return std::string(first) + std::string(second); }
};

}  // namespace vemra
