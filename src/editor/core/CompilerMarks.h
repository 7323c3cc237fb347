// The compiler's errors and warnings pinned to the editor's lines, kept in place while the pupil types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/core/LineSource.h"
#include "editor/core/Types.h"
#include "system/CompilerMessages.h"

namespace vemra::editor {

struct CompilerMark {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    Line line;
    Byte byte;         // where the compiler points, inside the line or just past its end
    std::string text;  // what the pupil reads about it

    friend bool operator==(const CompilerMark&, const CompilerMark&) = default;
};

// The marks of the last check, each on the line it was reported for. They
// follow their lines while the text changes (lines inserted or deleted above
// shift them; a mark whose line is deleted goes), until the next check's
// marks replace them all. The marks are a guide between two checks, never a
// statement about the text as it is now: columns are not shifted by typing
// inside a marked line, the next check puts them right.
//
// Listens to the document it reads (registered by its owner).
// Identity: the document holds a pointer to it.
class CompilerMarks final : public LineChangeListener {
public:
    explicit CompilerMarks(const LineSource& lines) : lines_(lines) {}
    CompilerMarks(const CompilerMarks&) = delete;
    CompilerMarks& operator=(const CompilerMarks&) = delete;

    // Replaces every mark. Marks past the last line go on the last line; in
    // a text without lines there is nowhere to put them.
    void set(std::vector<CompilerMark> marks);
    void clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    // Every mark, in the order they were set (the compiler's order).
    std::vector<CompilerMark> all() const;
    // The marks of one line, in the order they were set.
    std::vector<const CompilerMark*> onLine(Line line) const;
    int errors() const { return count(CompilerMark::Kind::Error); }
    int warnings() const { return count(CompilerMark::Kind::Warning); }

    // The bytes a mark underlines on its line: the word (or number) at `at`;
    // else the word that ends there; else the one character there; [end,
    // end) when `at` is at or past the end of a line that ends in no word,
    // drawn as one cell after its text.
    static std::pair<Byte, Byte> extent(std::string_view line, Byte at);
    // The display columns [from, to) a mark's wavy line spans on its line.
    static std::pair<Column, Column> columnsOf(std::string_view line, const CompilerMark& mark);

    // The marks for a check's messages about the text in `lines`. A message
    // about another file (a unit of the pupil's with a mistake in it) goes
    // on the `uses` clause naming that unit, else on the first `uses`, else
    // on the first line; its text says which file and place it is about.
    static std::vector<CompilerMark> fromMessages(const std::vector<CompilerMessage>& messages, const LineSource& lines);

    void linesReplaced(Line first, int64_t removed, int64_t inserted) override;

private:
    struct Entry {
        CompilerMark mark;
        std::string lineText;  // its line as the mark last saw it, to find it again after a replacement
    };
    int count(CompilerMark::Kind kind) const;

    const LineSource& lines_;
    std::vector<Entry> entries_;
};

}  // namespace vemra::editor
