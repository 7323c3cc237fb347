// The line rule for comparing outputs: trailing blanks, carriage returns and trailing empty lines do not count.
#include "system/OutputCompare.h"

#include <algorithm>

namespace vemra {

// Reduces each output to its significant lines, then compares the two lists index by index. The
// lines are views into the caller's text, which must outlive them.
std::vector<std::string_view> comparedLines(std::string_view output) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Without a final LF, end is the size, so start passes it and the loop stops.
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::optional<std::size_t> firstDifferentLine(std::string_view expected, std::string_view got) {
    const auto a = comparedLines(expected);
    const auto b = comparedLines(got);
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return i;
    // The shared lines all match, so the first extra line is the difference: "1\n2" against "1"
    // gives 1.
    if (a.size() != b.size()) return common;
    return std::nullopt;
}

}  // namespace vemra
