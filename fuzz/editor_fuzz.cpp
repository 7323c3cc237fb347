// Fuzzes the editor model: a loaded text, then commands (selection modes and column moves among them), typing,
// clipboard in every mode, program line operations, bookmarks, the marked word and undo/redo; the invariants
// hold after every step (every bookmark on a line of the text, marked words whole and inside their line, a
// column block within the text, search matches inside their line), finding and replacing every match (plain,
// whole word, regular expressions, in a column block), and undoing everything gives back the loaded bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/core/CompilerMarks.h"
#include "editor/core/EditorModel.h"
#include "editor/core/Utf8.h"
#include "editor/core/FoldRegions.h"
#include "editor/core/ReplaceAll.h"
#include "editor/core/TextSearch.h"
#include "support/ProgramEdits.h"
#include "system/Error.h"

using namespace vemra::editor;

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string bytes(size_t n) {
        n = std::min(n, size_ - pos_);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "editor_fuzz: %s\n", what);
    std::abort();
}

// The fold regions kept through the edits are those a fresh scan finds.
void checkFoldRegions(EditorModel& model) {
    FoldRegions fresh(model.document());
    if (model.foldRegions().all() != fresh.all()) fail("fold regions after edits differ from a fresh scan");
}

// The commands the model carries out itself.
std::vector<Command> modelCommands() {
    std::vector<Command> out;
    for (int i = 0; i < kCommandCount; ++i)
        if (executedByModel(static_cast<Command>(i))) out.push_back(static_cast<Command>(i));
    return out;
}

EditorOptions optionsFrom(uint8_t b) {
    EditorOptions o;
    o.autoIndent = b & 1;
    o.groupUndo = b & 2;
    o.scrollPastEol = b & 4;
    o.smartTabs = b & 8;
    o.tabsToSpaces = b & 16;
    o.trimTrailingSpaces = b & 32;
    return o;
}

// The marked word's occurrences on a line lie inside it, in order, each a
// whole run of word characters.
void checkMarkup(const EditorModel& model) {
    const Document& doc = model.document();
    const Line line = model.caret().line;
    if (!doc.hasLine(line)) return;
    const std::string_view text = doc.lineText(line);
    const Byte size = utf8::endOf(text);
    auto isWord = [&](Byte b) { return utf8::classAt(text, b) == utf8::CharClass::Word; };
    Byte last(0);
    for (const auto& r : model.wordMarkup().matchesIn(text)) {
        if (r.from < last || r.to <= r.from || r.to > size) fail("marked word outside its line or out of order");
        if (!utf8::isBoundary(text, r.from) || !utf8::isBoundary(text, r.to)) fail("marked word inside a character");
        if ((r.from > Byte(0) && isWord(utf8::previousBoundary(text, r.from))) || (r.to < size && isWord(r.to)))
            fail("marked word is part of a longer word");
        last = r.to;
    }
}

// Whatever the mode, the selection covers text that is there: a column
// block's lines exist and its byte ranges lie on character boundaries within them.
void checkSelection(const EditorModel& model) {
    const Document& doc = model.document();
    const std::string selected = model.selectedText();
    if (!model.hasSelection()) {
        if (!selected.empty()) fail("text selected without a selection");
        return;
    }
    if (model.selectionMode() != SelectionMode::Column) return;
    const ColumnBlock block = model.columnBlock();
    if (block.left > block.right) fail("column block with its edges crossed");
    if (block.top < Line(0) || block.bottom.value >= std::max<int64_t>(1, doc.lineCount())) fail("column block outside the text");
    if (doc.lineCount() == 0) return;
    size_t bytes = 0;
    for (Line line = block.top; line <= block.bottom; ++line) {
        const std::string_view text = doc.lineText(line);
        const auto [from, to] = block.bytesOn(text);
        if (from < Byte(0) || from > to || to.value > static_cast<int64_t>(text.size())) fail("column range outside its line");
        if (!vemra::editor::utf8::isBoundary(text, from) || !vemra::editor::utf8::isBoundary(text, to))
            fail("column range inside a character");
        bytes += static_cast<size_t>(to - from) + (line > block.top ? 1 : 0);
    }
    if (bytes != selected.size()) fail("copied column block differs from its ranges");
}

SearchOptions searchOptionsFrom(uint8_t b) {
    return {.matchCase = (b & 1) != 0, .wholeWord = (b & 2) != 0, .regex = (b & 4) != 0};
}

// Every match the search finds on a line is a non-empty run of whole
// characters inside it, after the one before.
void checkMatches(const Document& doc, const TextSearch& search) {
    std::vector<LineMatch> all;
    for (Line line(0); line < doc.endLine(); ++line) {
        const std::string_view text = doc.lineText(line);
        all.clear();
        search.allIn(text, all);
        Byte last(0);
        for (const auto& m : all) {
            if (m.begin < last || m.end <= m.begin || m.end > utf8::endOf(text)) fail("a match outside its line or out of order");
            if (!utf8::isBoundary(text, m.begin) || !utf8::isBoundary(text, m.end)) fail("a match inside a character");
            last = m.end;
        }
    }
}

// Typed characters worth mixing: brackets, blanks, Cyrillic, bytes that are not UTF-8.
const char* const kTyped[] = {"a",
                              "Z",
                              "_",
                              "1",
                              " ",
                              "(",
                              ")",
                              "[",
                              "]",
                              "{",
                              "}",
                              ";",
                              "'",
                              "\xD0\xB6",
                              "\xD0\xAF",
                              "\xE2\x82\xAC",
                              "\xF0\x9F\x98\x80",
                              "\xFF",
                              "\xD0",
                              "\t"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Command> commands = modelCommands();
    Input in(data, size);
    EditorModel model;
    const uint8_t flags = in.byte();
    model.setOptions(optionsFrom(~flags));  // all on for a zero byte, as in the program
    model.setInsertMode(!(flags & 64));
    model.setPageHeight(1 + in.byte() % 30);
    const size_t textLength = in.byte() | (in.byte() << 8);
    vemra::test::openText(model.document(), in.bytes(textLength));
    std::string baseline = model.document().text();
    // A compiler mark on every line, which must keep to lines that exist
    // whatever the edits do to them (the view reads their lines when it draws).
    CompilerMarks marks(model.document());
    model.document().addListener(&marks);
    std::vector<CompilerMark> placed;
    for (int64_t l = 0; l < model.document().lineCount(); ++l)
        placed.push_back({CompilerMark::Kind::Error, Line(l), Byte(l % 7), "m"});
    marks.set(std::move(placed));
    auto checkMarks = [&] {
        const Document& doc = model.document();
        for (const auto& m : marks.all()) {
            if (m.line.value < 0 || m.line.value >= doc.lineCount()) fail("a compiler mark is on a line that is gone");
            const std::string_view text = doc.lineText(m.line);
            const auto [from, to] = CompilerMarks::extent(text, m.byte);
            if (from > to || to.value > static_cast<int64_t>(text.size())) fail("a compiler mark spans bytes outside its line");
        }
    };

    int groups = 0;
    for (int steps = 0; !in.done() && steps < 2000; ++steps) {
        const uint8_t op = in.byte();
        Document& doc = model.document();
        const int64_t count = doc.lineCount();
        try {
            if (op < 0x60) {
                model.execute(commands[op % commands.size()]);
            } else if (op < 0xA0) {
                model.typeText(kTyped[op % (sizeof kTyped / sizeof kTyped[0])]);
            } else if (op < 0xB0) {
                // Text copied in any of the modes (a column block, whole lines).
                model.paste(in.bytes(in.byte() % 12), static_cast<SelectionMode>(op % 3));
            } else if (op < 0xB8) {
                const Line line(in.byte() % (count + 2));
                model.moveCaretTo(line, Column(in.byte() % 48), op & 1);
            } else if (op < 0xC0) {
                const Position a{Line(in.byte() % (count + 1)), Byte(in.byte() % 40)};
                const Position c{Line(in.byte() % (count + 1)), Byte(in.byte() % 40)};
                model.setSelection(a, c);
            } else {
                const Line index(static_cast<int64_t>(in.byte() % (count + 3)) - 1);
                switch (op) {
                case 0xC0: doc.insert(index, in.bytes(in.byte() % 10)); break;
                case 0xC1: vemra::test::replaceLine(doc, index, in.bytes(in.byte() % 10)); break;
                case 0xC2: doc.append(in.bytes(in.byte() % 10)); break;
                case 0xC3: vemra::test::removeLine(doc, index); break;
                case 0xC4:
                    model.beginUndoGroup();
                    ++groups;
                    break;
                case 0xC5:
                    if (groups > 0) {
                        model.endUndoGroup();
                        --groups;
                    }
                    break;
                case 0xC6: doc.markAllSaved(); break;
                case 0xC7: model.undo(); break;
                case 0xC8: model.redo(); break;
                case 0xC9: model.setOptions(optionsFrom(in.byte())); break;
                case 0xCA: model.setTopLine(Line(in.byte())); break;
                case 0xCB: model.setPageHeight(in.byte() % 40); break;
                case 0xCC: model.cut(); break;
                case 0xCD: (void)model.copy(); break;
                case 0xCE: model.deleteSelection(); break;
                case 0xCF: model.selectAll(); break;
                case 0xD0: model.setInsertMode(!model.insertMode()); break;
                case 0xD1: (void)model.bracketHighlight(); break;
                case 0xD4: model.toggleFold(Line(in.byte() % (count + 1))); break;
                case 0xD5: (void)model.foldRegions().markOf(Line(in.byte() % (count + 1))); break;
                case 0xD2:
                    // A whole new text, and with it a new baseline for undo.
                    if (groups == 0) {
                        vemra::test::openText(doc, in.bytes(in.byte() % 40));
                        baseline = doc.text();
                    }
                    break;
                case 0xD3:
                    if (groups == 0) {
                        model.clearUndo();
                        baseline = doc.text();
                    }
                    break;
                case 0xD7: model.execute(static_cast<Command>(static_cast<int>(Command::SetMarker0) + in.byte() % 10)); break;
                case 0xD8: model.execute(static_cast<Command>(static_cast<int>(Command::GotoMarker0) + in.byte() % 10)); break;
                case 0xD6: model.execute(Command::ToggleMarkupWord); break;
                case 0xD9: {
                    // A search as the bar makes it, then the next match selected.
                    TextSearch search;
                    const SearchOptions options = searchOptionsFrom(in.byte());
                    search.setPattern(in.bytes(in.byte() % 8), options);
                    checkMatches(doc, search);
                    if (const auto m = search.next(doc, model.caret(), in.byte() & 1))
                        model.setSelection({m->line, m->bytes.begin}, {m->line, m->bytes.end});
                    break;
                }
                case 0xDA: {
                    // "Заменить все", in the column block when one is selected.
                    TextSearch search;
                    search.setPattern(in.bytes(in.byte() % 6), searchOptionsFrom(in.byte()));
                    const std::string with = in.bytes(in.byte() % 6);
                    const bool inBlock = model.hasSelection() && model.selectionMode() == SelectionMode::Column;
                    const std::string before = doc.text();
                    const int64_t replaced =
                        replaceAll(doc, search, with, inBlock ? std::optional(model.columnBlock()) : std::nullopt);
                    if (replaced == 0 && doc.text() != before) fail("replacing nothing changed the text");
                    break;
                }
                default: model.typeText(in.bytes(op % 6)); break;
                }
            }
        } catch (const vemra::IndexError&) {
            // Program line operations with an index outside the list; nothing changed.
        }
        model.checkInvariants();
        checkMarkup(model);
        checkSelection(model);
        checkMarks();
        if (steps % 64 == 63) checkFoldRegions(model);
    }
    model.document().removeListener(&marks);
    while (groups-- > 0) model.endUndoGroup();
    model.checkInvariants();
    checkFoldRegions(model);

    // Steps undone during the run stay redoable beyond the edited text, so
    // redo only as many steps as were undone here.
    const std::string edited = model.document().text();
    int undone = 0;
    for (; model.undo(); ++undone) model.checkInvariants();
    if (model.document().text() != baseline) fail("undoing everything did not restore the loaded text");
    for (int i = 0; i < undone; ++i) {
        if (!model.redo()) fail("an undone step could not be redone");
        model.checkInvariants();
    }
    if (model.document().text() != edited) fail("redoing everything did not restore the edited text");
    while (model.undo()) {}
    if (model.document().text() != baseline) fail("undo after redo did not restore the loaded text");
    return 0;
}
