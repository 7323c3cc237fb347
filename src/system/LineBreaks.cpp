// Cutting text into lines and joining them, without decoding a byte.
#include "system/LineBreaks.h"

namespace vemra {

// Walks the bytes once to find the breaks, and each line found is copied, so the result outlives
// the text passed in. Joining sizes its buffer first, while withLfLines rewrites its own string.
Lines splitLines(std::string_view text) {
    Lines lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text ending in a break leaves start at n, so "a\n" gives one line, while "a\n\nb" keeps its
    // empty middle line.
    if (start < n) lines.emplace_back(text.substr(start));
    return lines;
}

std::string joinLinesLf(const Lines& lines) {
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 1;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

std::string withLfLines(std::string text) {
    size_t out = text.find('\r');
    if (out != std::string::npos) {
        for (size_t i = out; i < text.size(); ++i) {
            if (text[i] == '\r') {
                // out never passes i, because a break of one or two bytes shrinks to one; no
                // unread byte is overwritten.
                text[out++] = '\n';
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                text[out++] = text[i];
            }
        }
        text.resize(out);
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

}  // namespace vemra
