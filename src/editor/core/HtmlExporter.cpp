// The HTML page of a text: one pass over the lines, runs of equal style merged into one element.
#include "editor/core/HtmlExporter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "editor/core/Highlighter.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// What each byte needs: 0 copy, 1 an entity, 2 a closer look (control
// characters, which HTML does not allow, and bytes above ASCII).
constexpr std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        if (b == '&' || b == '<' || b == '>') t[b] = 1;
        else if ((b < 0x20 && b != '\t') || b >= 0x7F) t[b] = 2;
    }
    return t;
}();

// What the page shows of a style: backgrounds are not written, and the text
// colour itself needs no element.
struct Look {
    std::optional<Rgb> colour;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const Look&) const = default;
};

Look lookOf(TokenKind kind, Rgb text) {
    const TextStyle s = styleFor(kind);
    Look l;
    if (s.foreground && *s.foreground != text) l.colour = s.foreground;
    l.bold = s.bold;
    l.italic = s.italic;
    l.underline = s.underline;
    l.strikeOut = s.strikeOut;
    return l;
}

// The opening and closing tags of a look, worked out once per export.
struct Tags {
    std::string open, close;
};

Tags tagsOf(const Look& l) {
    Tags t;
    if (l.colour) {
        t.open += "<font color=\"" + HtmlExporter::hexColour(*l.colour) + "\">";
        t.close = "</font>";
    }
    auto wrap = [&](const char* name) {
        t.open += std::string("<") + name + ">";
        t.close = std::string("</") + name + ">" + t.close;
    };
    if (l.bold) wrap("b");
    if (l.italic) wrap("i");
    if (l.underline) wrap("u");
    if (l.strikeOut) wrap("s");
    return t;
}

// Room for the rest of the page, judged from how much the part written so
// far grew over its text. One string of about the page's size is kept: a
// string left to double would hold up to three times the page at a moment.
void makeRoom(std::string& out, size_t needed, size_t textDone, size_t textTotal) {
    if (out.capacity() - out.size() >= needed) return;
    const double ratio = textDone ? static_cast<double>(out.size()) / static_cast<double>(textDone) : 2.0;
    const auto rest = static_cast<size_t>(ratio * 1.1 * static_cast<double>(textTotal - std::min(textDone, textTotal)));
    out.reserve(out.size() + rest + needed + 4096);
}

}  // namespace

std::string HtmlExporter::hexColour(Rgb c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s = "#";
    for (uint8_t v : {c.red, c.green, c.blue}) {
        s += kDigits[v >> 4];
        s += kDigits[v & 15];
    }
    return s;
}

void HtmlExporter::appendEscaped(std::string& out, std::string_view text) {
    const auto n = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < n) {
        // Copy the plain stretch in one go: most of a program is plain ASCII.
        int64_t j = i;
        while (j < n && kByteClass[static_cast<unsigned char>(text[static_cast<size_t>(j)])] == 0) ++j;
        out.append(text.data() + i, static_cast<size_t>(j - i));
        if (j == n) break;
        const char c = text[static_cast<size_t>(j)];
        switch (c) {
        case '&':
            out += "&amp;";
            ++j;
            break;
        case '<':
            out += "&lt;";
            ++j;
            break;
        case '>':
            out += "&gt;";
            ++j;
            break;
        default: {
            const auto ch = utf8::decode(text, Byte(j));
            if (utf8::shownAsReplacement(ch)) out += kReplacement;
            else out.append(text.substr(static_cast<size_t>(j), static_cast<size_t>(ch.length)));
            j += ch.length;
        }
        }
        i = j;
    }
}

std::string HtmlExporter::page(const LineSource& source, Highlighter& highlighter) const {
    size_t bytes = 0;
    for (Line line(0); line < source.endLine(); ++line) bytes += source.lineText(line).size() + 1;

    std::string out;
    // The first stretch shows how much markup this text takes; the rest is
    // reserved from that (see makeRoom).
    out.reserve(std::min<size_t>(bytes, 64 * 1024) * 2 + 1024);
    out +=
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
        "<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
        "<meta name=\"generator\" content=\"Vemra\">\n"
        "<title>";
    appendEscaped(out, title);
    out += "</title>\n</head>\n<body text=\"";
    out += hexColour(textColour);
    out += "\" bgcolor=\"";
    out += hexColour(background);
    out += "\">\n<pre><font size=\"";
    out += std::to_string(fontSize);
    out += "\" face=\"";
    appendEscaped(out, fontFace);
    out += "\">";

    // Looks and tags of the token kinds, worked out once.
    std::array<Look, kTokenKindCount> looks;
    std::array<Tags, kTokenKindCount> tags;
    for (int k = 0; k < kTokenKindCount; ++k) {
        looks[static_cast<size_t>(k)] = lookOf(static_cast<TokenKind>(k), textColour);
        tags[static_cast<size_t>(k)] = tagsOf(looks[static_cast<size_t>(k)]);
    }

    std::vector<StyleRun> runs;
    size_t done = 0;
    for (Line line(0); line < source.endLine(); ++line) {
        const std::string_view text = source.lineText(line);
        highlighter.runs(line, runs);
        // The most a line can take: every byte an entity or a replacement, and its tags.
        makeRoom(out, text.size() * 5 + runs.size() * 40 + 16, done, bytes);
        done += text.size() + 1;
        // Neighbouring runs that look the same (a blank between two reserved
        // words) share one element.
        size_t r = 0;
        while (r < runs.size()) {
            const Look& look = looks[static_cast<size_t>(runs[r].kind)];
            const Byte from = runs[r].start;
            Byte to = runs[r].end();
            size_t next = r + 1;
            while (next < runs.size()) {
                if (looks[static_cast<size_t>(runs[next].kind)] == look) {
                    to = runs[next].end();
                    ++next;
                    continue;
                }
                // A blank between two runs of the same look joins them: inside
                // the element it looks no different, unless it would be
                // underlined or struck out.
                const bool blank = runs[next].kind == TokenKind::Space && !look.underline && !look.strikeOut;
                if (blank && next + 1 < runs.size() && looks[static_cast<size_t>(runs[next + 1].kind)] == look) {
                    to = runs[next + 1].end();
                    next += 2;
                    continue;
                }
                break;
            }
            const Tags& t = tags[static_cast<size_t>(runs[r].kind)];
            out += t.open;
            appendEscaped(out, utf8::slice(text, from, to));
            out += t.close;
            r = next;
        }
        out += '\n';
    }
    out += "</font></pre>\n</body>\n</html>\n";
    return out;
}

}  // namespace vemra::editor
