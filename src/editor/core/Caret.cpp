// Caret moves over UTF-8 lines and display columns, and the caret's way through edits of the lines.
#include "editor/core/Caret.h"

#include <algorithm>

#include "editor/core/Utf8.h"

namespace vemra::editor {

Column Caret::column() const { return utf8::columnAt(lineOrEmpty(doc_, caret_.line), caret_.byte) + beyond_; }

Column Caret::anchorColumn() const { return utf8::columnAt(lineOrEmpty(doc_, anchor_.line), anchor_.byte) + anchorBeyond_; }

bool Caret::hasSelection() const {
    if (mode_ == SelectionMode::Column) return anchorColumn() != targetColumn();  // as the block reads it
    return anchor_ != caret_;
}

void Caret::dropAnchor() {
    anchor_ = caret_;
    anchorBeyond_ = beyond_;
    mode_ = defaultMode_;
}

void Caret::setScrollPastEol(bool on) {
    scrollPastEol_ = on;
    if (!on) beyond_ = anchorBeyond_ = 0;
}

void Caret::place(Position p, int64_t beyond, bool extend) {
    // An edit can fuse bytes into one character (a lone lead byte typed before
    // a stray continuation byte): a caret inside it goes to its end.
    const std::string_view line = lineOrEmpty(doc_, p.line);
    if (!utf8::isBoundary(line, p.byte)) p.byte = utf8::nextBoundary(line, utf8::previousBoundary(line, p.byte));
    caret_ = p;
    beyond_ = scrollPastEol_ ? std::min(beyond, kMaxBeyond) : 0;
    if (!extend) dropAnchor();
    desiredColumn_.reset();
}

void Caret::placeAtColumn(Line line, Column column, bool extend) {
    const auto hit = utf8::byteAtColumn(lineOrEmpty(doc_, line), column);
    place({line, hit.byte}, hit.beyond, extend);
}

void Caret::restore(const SelectionState& s) {
    anchor_ = clampToText(doc_, s.anchor);
    caret_ = clampToText(doc_, s.caret);
    // Redo can bring back typing whose trailing blanks were trimmed later:
    // the caret goes to the same column, now beyond the end.
    const int64_t lost = caret_.line == s.caret.line ? std::max<int64_t>(0, s.caret.byte - caret_.byte) : 0;
    beyond_ =
        scrollPastEol_ && caret_.byte == lineEnd(doc_, caret_.line) ? std::clamp<int64_t>(s.beyond + lost, 0, kMaxBeyond) : 0;
    anchorBeyond_ = scrollPastEol_ && anchor_ == s.anchor && anchor_.byte == lineEnd(doc_, anchor_.line)
                        ? std::clamp<int64_t>(s.anchorBeyond, 0, kMaxBeyond)
                        : 0;
    mode_ = s.mode;
    desiredColumn_.reset();
}

void Caret::moveLeft(bool extend) {
    const std::string_view line = lineOrEmpty(doc_, caret_.line);
    if (beyond_ > 0) place(caret_, beyond_ - 1, extend);
    else if (caret_.byte > Byte(0)) place({caret_.line, utf8::previousBoundary(line, caret_.byte)}, 0, extend);
    else if (caret_.line > Line(0)) place({caret_.line - 1, lineEnd(doc_, caret_.line - 1)}, 0, extend);
    else place(caret_, 0, extend);
}

void Caret::moveRight(bool extend) {
    const std::string_view line = lineOrEmpty(doc_, caret_.line);
    if (caret_.byte < lineEnd(doc_, caret_.line)) place({caret_.line, utf8::nextBoundary(line, caret_.byte)}, 0, extend);
    else if (scrollPastEol_) place(caret_, beyond_ + 1, extend);
    else if (caret_.line < lastLine(doc_)) place({caret_.line + 1, Byte(0)}, 0, extend);
    else place(caret_, 0, extend);
}

void Caret::moveVertically(int64_t lines, bool extend) {
    Line target = std::clamp(caret_.line + lines, Line(0), lastLine(doc_));
    if (folds_ && !folds_->empty()) {
        const int64_t lastRow = folds_->rowOf(lastLine(doc_));
        target = folds_->lineAtRow(std::clamp<int64_t>(folds_->rowOf(caret_.line) + lines, 0, lastRow));
    }
    if (target == caret_.line) {
        if (!extend) dropAnchor();
        return;
    }
    const Column column = targetColumn();
    placeAtColumn(target, column, extend);
    desiredColumn_ = column;
}

void Caret::follow(const LineShift& shift) {
    auto move = [&](Position& p) {
        if (shift.oldCount == 0) {
            p = {};  // the caret of an empty text stays at the top when lines come in
            return;
        }
        p.line = shift.follow(p.line).value_or(shift.first);
        p = clampToText(doc_, p);
    };
    move(caret_);
    move(anchor_);
    if (beyond_ > 0 && caret_.byte < lineEnd(doc_, caret_.line)) beyond_ = 0;
    if (anchorBeyond_ > 0 && anchor_.byte < lineEnd(doc_, anchor_.line)) anchorBeyond_ = 0;
}

void Caret::reset() {
    caret_ = anchor_ = {};
    beyond_ = anchorBeyond_ = 0;
    mode_ = defaultMode_;
    desiredColumn_.reset();
}

}  // namespace vemra::editor
