// Word moves: runs of one character class (word characters, punctuation) separated by blanks.
#include "editor/core/TextMotion.h"

#include "editor/core/Utf8.h"

namespace vemra::editor {

using utf8::CharClass;

Position wordRight(const LineSource& text, Position from) {
    const std::string_view line = text.lineText(from.line);
    const Byte end = utf8::endOf(line);
    Byte b = from.byte;
    // An empty line, or a position past the end, takes this branch too, so classAt below always
    // has a character to read.
    if (b >= end) {
        if (text.hasLine(from.line + 1)) return {from.line + 1, Byte(0)};
        return {from.line, end};
    }
    const CharClass start = utf8::classAt(line, b);
    // In "ab  cd", byte 0 goes to 2 here and to 4 below; from a blank at 2, only the second step
    // moves.
    if (start != CharClass::Blank) b = utf8::runEnd(line, b, start);
    return {from.line, utf8::runEnd(line, b, CharClass::Blank)};
}

Position wordLeft(const LineSource& text, Position from) {
    Byte b = from.byte;
    if (b <= Byte(0)) {
        if (from.line > Line(0)) return {from.line - 1, utf8::endOf(text.lineText(from.line - 1))};
        return {from.line, Byte(0)};
    }
    const std::string_view line = text.lineText(from.line);
    b = utf8::runStart(line, b, CharClass::Blank);
    // The class comes from the character before b, since b itself may already be a blank or the
    // line's end. With only blanks before the caret, b is 0 and nothing is left to classify.
    if (b > Byte(0)) b = utf8::runStart(line, b, utf8::classAt(line, utf8::previousBoundary(line, b)));
    return {from.line, b};
}

}  // namespace vemra::editor
