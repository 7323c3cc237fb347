// Tests of the Pascal lexer: golden files of expected runs, and line states.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/pascal/PascalLexer.h"
#include "support/GoldenFiles.h"
#include "system/TextFile.h"

namespace vemra::editor {
namespace {

namespace fs = std::filesystem;

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = b(i);
    const auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned d = b(i + 1);
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F)) return 0;
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned d = b(i + 1);
        if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F)) return 0;
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// Token text quoted: valid UTF-8 kept readable, quotes and backslashes
// escaped, everything else (control bytes, broken UTF-8) as \xHH.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t n = utf8Length(text, i)) {
            out.append(text, i, n);
            i += n;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            ++i;
        }
    }
    return out + "\"";
}

// One golden line: the line number, then Kind"text" for every run but blanks.
std::string formatLine(size_t number, const std::string& line, const std::vector<StyleRun>& runs) {
    std::string out = std::to_string(number) + ":";
    for (const StyleRun& r : runs) {
        if (r.kind == TokenKind::Space) continue;
        out += ' ';
        out += tokenKindName(r.kind);
        out += quote(line.substr(static_cast<size_t>(r.start.value), static_cast<size_t>(r.length)));
    }
    return out;
}

// Runs are non-empty, in order, cover the line exactly and never split a UTF-8 sequence.
testing::AssertionResult coversLine(const std::string& line, const std::vector<StyleRun>& runs) {
    int64_t pos = 0;
    for (const StyleRun& r : runs) {
        if (r.start.value != pos || r.length <= 0)
            return testing::AssertionFailure() << "run at " << r.start.value << " length " << r.length << " where byte " << pos
                                               << " was expected in: " << line;
        if (pos > 0) {
            const auto before = static_cast<unsigned char>(line[static_cast<size_t>(pos) - 1]);
            const auto after = static_cast<unsigned char>(line[static_cast<size_t>(pos)]);
            if (before >= 0x80 && after >= 0x80)
                return testing::AssertionFailure() << "run boundary between two non-ASCII bytes at " << pos << " in: " << line;
        }
        pos += r.length;
    }
    if (pos != static_cast<int64_t>(line.size()))
        return testing::AssertionFailure() << "runs end at " << pos << " of " << line.size() << " in: " << line;
    return testing::AssertionSuccess();
}

std::string lexToGolden(const Lines& lines) {
    std::string out;
    PascalState state;
    std::vector<StyleRun> runs;
    for (size_t i = 0; i < lines.size(); ++i) {
        state = PascalLexer::lexLine(lines[i], state, runs);
        EXPECT_TRUE(coversLine(lines[i], runs));
        out += formatLine(i + 1, lines[i], runs) + "\n";
    }
    return out;
}

fs::path goldenDir() { return fs::path(VEMRA_SOURCE_DIR) / "tests/editor/pascal/golden"; }

// Every tests/editor/pascal/golden/<name>.pas is lexed and compared with <name>.runs.
TEST(PascalLexerGoldenTest, RunsMatchExpectedFiles) {
    test::checkGoldenFiles(goldenDir(), ".runs", [](const fs::path& source) { return lexToGolden(readLines(source.string())); });
}

// What crosses a line break, and what must not (or re-lexing could never stop early).
TEST(PascalLexerStateTest, StateCarriesOnlyWhatCrossesLines) {
    struct Case {
        std::vector<std::string> lines;
        PascalMode mode;
        uint16_t depth;
        bool inAsm;
    };
    const Case cases[] = {
        {{"x := 1; { closed } y := 2;"}, PascalMode::Code, 0, false},
        {{"{ open { nested"}, PascalMode::BraceComment, 2, false},
        {{"{ open { nested", "} one closed"}, PascalMode::BraceComment, 1, false},
        {{"{ open { nested", "} }"}, PascalMode::Code, 0, false},
        {{"(* open (* nested *)"}, PascalMode::ParenComment, 1, false},
        {{"{$define x"}, PascalMode::BraceDirective, 0, false},
        {{"(*$H+"}, PascalMode::ParenDirective, 0, false},
        {{"asm mov eax, 1"}, PascalMode::Code, 0, true},
        {{"asm { comment"}, PascalMode::BraceComment, 1, true},
        {{"asm { comment", "} end;"}, PascalMode::Code, 0, false},
        {{"s := 'never closed { ;"}, PascalMode::Code, 0, false},
        {{"x := 1; // { (*"}, PascalMode::Code, 0, false},
    };
    for (const Case& c : cases) {
        PascalState s;
        std::vector<StyleRun> runs;
        for (const std::string& line : c.lines) {
            s = PascalLexer::lexLine(line, s, runs);
            EXPECT_TRUE(coversLine(line, runs));
        }
        SCOPED_TRACE(c.lines.back());
        EXPECT_EQ(s.mode, c.mode) << describe(s);
        EXPECT_EQ(s.commentDepth, c.depth) << describe(s);
        EXPECT_EQ(s.inAsm(), c.inAsm) << describe(s);
    }
}

// Lines of a procedure body that open and close nothing end in the state they
// started in: that is what lets an edit stop re-lexing at the next line.
TEST(PascalLexerStateTest, BalancedStatementsLeaveTheStateAlone) {
    std::vector<StyleRun> runs;
    PascalState body;
    for (const char* line : {"procedure P;", "begin"}) body = PascalLexer::lexLine(line, body, runs);
    for (const char* line : {"  x := x + 1;", "  WriteLn('a', b);", "  if a then b := c else d(e);",
                             "  for i := 1 to 10 do s := s + i;", "  (* remark *) y := {more} 2;"}) {
        EXPECT_EQ(PascalLexer::lexLine(line, body, runs), body) << line << ": " << describe(body);
    }
}

}  // namespace
}  // namespace vemra::editor
