// Cutting a line to the window's columns and writing it as it is shown.
#include "editor/core/ShownText.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

ShownText ShownText::of(std::string_view line, Column firstColumn, int64_t columns) {
    ShownText v;
    const Byte n = utf8::endOf(line);
    // Find the first drawn character with the library's fast column walk:
    // on a line of megabytes, walking it character by character here would
    // cost more than all the drawing.
    const auto hit = utf8::byteAtColumn(line, firstColumn);
    Byte byte = hit.byte;
    Column col = byte < n ? utf8::columnAt(line, byte) : firstColumn;
    if (byte < n && col < firstColumn) {  // a tab cut by the left edge
        const Column stop = utf8::nextTabStop(col);
        v.leadingColumns = stop - firstColumn;
        col = stop;
        byte += 1;
    }
    v.firstByte = byte;
    v.text.assign(static_cast<size_t>(v.leadingColumns), ' ');
    const Column lastColumn = firstColumn + columns;
    while (byte < n && col < lastColumn) {
        const auto ch = utf8::decode(line, byte);
        for (int k = 0; k < ch.length; ++k) v.offsets.push_back(static_cast<int>(v.text.size()));
        if (!ch.bad && ch.code == '\t') {
            const Column stop = utf8::nextTabStop(col);
            v.text.append(static_cast<size_t>(stop - col), ' ');
            col = stop;
        } else {
            if (utf8::shownAsReplacement(ch)) v.text += kReplacement;
            else v.text.append(utf8::slice(line, byte, byte + ch.length));
            col += 1;
        }
        byte += ch.length;
    }
    v.endByte = byte;
    v.offsets.push_back(static_cast<int>(v.text.size()));
    return v;
}

int ShownText::offsetOf(Byte byte) const {
    return offsets[static_cast<size_t>(std::clamp(byte, firstByte, endByte) - firstByte)];
}

}  // namespace vemra::editor
