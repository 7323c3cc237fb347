// Marks from the compiler's messages, and how they follow their lines through edits.
#include "editor/core/CompilerMarks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "editor/core/UsesClause.h"
#include "editor/core/Utf8.h"

namespace vemra::editor {
namespace {

// Only a replacement of up to this many lines is searched for a marked line's
// text; a larger one (a new text, a big paste) drops the marks it covers.
constexpr int64_t kSearchedLines = 64;

std::string kindWord(CompilerMessage::Kind kind) { return kind == CompilerMessage::Kind::Error ? "Ошибка" : "Предупреждение"; }

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stem(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void CompilerMarks::set(std::vector<CompilerMark> marks) {
    entries_.clear();
    if (lines_.lineCount() == 0) return;
    entries_.reserve(marks.size());
    for (auto& m : marks) {
        m.line = std::clamp(m.line, Line(0), lines_.endLine() - 1);
        m.byte = std::max(m.byte, Byte(0));
        std::string text(lines_.lineText(m.line));
        entries_.push_back({std::move(m), std::move(text)});
    }
}

std::vector<CompilerMark> CompilerMarks::all() const {
    std::vector<CompilerMark> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.mark);
    return out;
}

std::vector<const CompilerMark*> CompilerMarks::onLine(Line line) const {
    std::vector<const CompilerMark*> out;
    for (const auto& e : entries_)
        if (e.mark.line == line) out.push_back(&e.mark);
    return out;
}

int CompilerMarks::count(CompilerMark::Kind kind) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [kind](const Entry& e) { return e.mark.kind == kind; }));
}

std::pair<Byte, Byte> CompilerMarks::extent(std::string_view line, Byte at) {
    using utf8::CharClass;
    const Byte end = utf8::endOf(line);
    Byte from = std::clamp(at, Byte(0), end);
    if (!utf8::isBoundary(line, from)) from = utf8::previousBoundary(line, from);
    const bool wordHere = from < end && utf8::classAt(line, from) == CharClass::Word;
    const Byte before = utf8::previousBoundary(line, from);
    // fpc points just after the name for some messages (a variable used
    // before it was given a value): then the name before is meant.
    if (!wordHere && from > Byte(0) && utf8::classAt(line, before) == CharClass::Word) {
        return {utf8::runStart(line, before, CharClass::Word), from};
    }
    if (from >= end) return {end, end};
    const Byte next = utf8::nextBoundary(line, from);
    return {from, wordHere ? utf8::runEnd(line, next, CharClass::Word) : next};
}

std::pair<Column, Column> CompilerMarks::columnsOf(std::string_view line, const CompilerMark& mark) {
    const auto [from, to] = extent(line, mark.byte);
    const Column fromColumn = utf8::columnAt(line, from);
    return {fromColumn, to > from ? utf8::columnAt(line, to) : fromColumn + 1};
}

std::vector<CompilerMark> CompilerMarks::fromMessages(const std::vector<CompilerMessage>& messages, const LineSource& lines) {
    std::vector<CompilerMark> marks;
    std::map<std::string, std::optional<Position>> usesOf;  // the lexer reads the text once per unit
    for (const auto& m : messages) {
        CompilerMark mark;
        mark.kind = m.kind == CompilerMessage::Kind::Error ? CompilerMark::Kind::Error : CompilerMark::Kind::Warning;
        if (m.inCheckedText) {
            mark.line = Line(std::max(m.line, 1) - 1);
            mark.byte = Byte(std::max(m.column, 1) - 1);
            mark.text = kindWord(m.kind) + ": " + m.text;
        } else {
            const std::string name = baseName(m.file);
            auto found = usesOf.find(name);
            if (found == usesOf.end()) found = usesOf.emplace(name, findUsesOf(lines, stem(name))).first;
            const Position at = found->second.value_or(Position{});
            mark.line = at.line;
            mark.byte = at.byte;
            mark.text = kindWord(m.kind);
            if (!name.empty()) {
                mark.text += " в " + name + " (" + std::to_string(m.line);
                if (m.column > 0) mark.text += ", " + std::to_string(m.column);
                mark.text += ")";
            }
            mark.text += ": " + m.text;
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

void CompilerMarks::linesReplaced(Line first, int64_t removed, int64_t inserted) {
    const int64_t delta = inserted - removed;
    const Line searchEnd = inserted <= kSearchedLines ? first + inserted : first;
    std::erase_if(entries_, [&](Entry& e) {
        const Line at = e.mark.line;
        if (at < first) return false;
        if (at >= first + removed) {
            e.mark.line += delta;
            return false;
        }
        // Its line was replaced: the same text among the new lines is that
        // line moved (a break typed at its start or end); the nearest wins.
        std::optional<Line> found;
        for (Line l = first; l < searchEnd; ++l)
            if (lines_.lineText(l) == e.lineText && (!found || std::abs(l - at) < std::abs(*found - at))) found = l;
        if (found) {
            e.mark.line = *found;
            return false;
        }
        // A small edit changed the line itself (typing in it, splitting it,
        // joining the next one to it): it stays where it was. A line beyond
        // what the edit put back is gone, and so is its mark.
        const int64_t offset = at - first;
        if (removed <= 2 && offset < inserted) {
            e.lineText = std::string(lines_.lineText(e.mark.line));
            return false;
        }
        return true;
    });
}

}  // namespace vemra::editor
