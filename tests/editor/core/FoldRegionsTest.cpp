// Tests of the fold regions: golden files of expected regions, laziness, and agreement with a fresh scan after edits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/core/Document.h"
#include "editor/core/FoldRegions.h"
#include "support/GoldenFiles.h"
#include "support/ProgramEdits.h"

namespace vemra::editor {
namespace {

namespace fs = std::filesystem;

// One region a line: first-last (counted from 1), its depth, and "keeps-last"
// when folding it leaves its last line shown.
std::string describe(const std::vector<FoldRegion>& regions) {
    std::string out;
    for (const FoldRegion& r : regions) {
        out += std::to_string(r.start.value + 1) + "-" + std::to_string(r.end.value + 1) + " depth " + std::to_string(r.depth) +
               (r.keepsLastLine ? " keeps-last" : "") + "\n";
    }
    return out;
}

// Every tests/editor/core/golden-folds/<name>.pas is scanned and compared with <name>.folds.
TEST(FoldRegionsGoldenTest, RegionsMatchExpectedFiles) {
    test::checkGoldenFiles(fs::path(VEMRA_SOURCE_DIR) / "tests/editor/core/golden-folds", ".folds", [](const fs::path& source) {
        Document doc;
        vemra::test::openFile(doc, source.string());
        FoldRegions regions(doc);
        return describe(regions.all());
    });
}

// Tells the regions of every change, as their owner does.
struct Forward final : LineChangeListener {
    explicit Forward(FoldRegions& r) : regions(r) {}
    void linesReplaced(Line first, int64_t removed, int64_t inserted) override {
        regions.linesReplaced(first, removed, inserted);
    }
    FoldRegions& regions;
};

std::string bigProgram(int routines) {
    std::string text = "program Big;\n";
    for (int i = 0; i < routines; ++i)
        text += "procedure P" + std::to_string(i) + ";\nbegin\n  if x then\n  begin\n    y;\n  end;\nend;\n";
    return text + "begin\nend.\n";
}

TEST(FoldRegionsTest, ScansOnlyAsFarAsAQuestionNeeds) {
    Document doc;
    vemra::test::openText(doc, bigProgram(20000));  // 140,000 lines
    FoldRegions regions(doc);
    EXPECT_EQ(regions.scannedLines(), 0) << "nothing is scanned before it is asked for";

    const FoldRegions::Mark top = regions.markOf(Line(1));
    EXPECT_TRUE(top.starts);
    EXPECT_LT(regions.scannedLines(), 100);

    // A routine's end is found by scanning on to it, and no further.
    const auto routine = regions.startingAt(Line(7 * 100 + 1));
    ASSERT_TRUE(routine);
    EXPECT_EQ(routine->end, Line(7 * 100 + 7));
    EXPECT_LT(regions.scannedLines(), 7 * 100 + 20);

    // An edit near the top throws away only what lies below its checkpoint.
    Forward forward(regions);
    doc.addListener(&forward);
    vemra::test::replaceLine(doc, Line(3), "  if y then");
    doc.removeListener(&forward);
    EXPECT_EQ(regions.scannedLines(), 0);
    regions.markOf(Line(30));
    EXPECT_LT(regions.scannedLines(), 100);
}

// After any sequence of edits the kept regions must be what a fresh scan finds.
TEST(FoldRegionsTest, EditedTextAgreesWithAFreshScan) {
    struct Edit {
        int64_t line;
        std::string text;  // replaces the line; "\n" inside splits it
        bool erase = false;
    };
    const std::vector<std::vector<Edit>> scripts = {
        {{5, "  { open a comment"}},                     // everything below turns comment
        {{5, "  { open a comment"}, {5, "  x;"}},        // and closes again
        {{2, "", true}},                                 // the routine loses its begin
        {{70, "end; procedure Q; begin"}},               // across a checkpoint
        {{1, "procedure P0; forward;\nprocedure P0;"}},  // a line becomes two
        {{140, "  {$region}"}, {200, "  {$endregion}"}},
        {{63, "", true}, {63, "", true}, {64, "repeat"}, {66, "until x;"}},
        // A type's body is known a token after its keyword, here on the first
        // line after a checkpoint, while the region starts on the line before:
        // a rescan from that checkpoint must not find it a second time.
        {{63, "  T = object\n    a: integer;\n  end;"}, {100, "  x;"}, {70, "  y;"}},
    };
    for (size_t k = 0; k < scripts.size(); ++k) {
        SCOPED_TRACE("script " + std::to_string(k));
        Document doc;
        vemra::test::openText(doc, bigProgram(40));
        FoldRegions regions(doc);
        Forward forward(regions);
        doc.addListener(&forward);
        regions.all();
        for (const Edit& e : scripts[k]) {
            if (e.erase) vemra::test::removeLine(doc, Line(e.line));
            else vemra::test::replaceLine(doc, Line(e.line), e.text);
            regions.markOf(Line(e.line));  // a partial rescan between the edits
        }
        FoldRegions fresh(doc);
        EXPECT_EQ(describe(regions.all()), describe(fresh.all()));
        doc.removeListener(&forward);
    }
}

// A comment spanning lines is one region up to the line that leaves it; when
// that line opens a block too, folding the comment would hide where the
// block begins, so it keeps that line shown (and over two lines it has
// nothing left to hide).
TEST(FoldRegionsTest, ACommentsLastLineMayOpenABlockOrAnotherComment) {
    const struct {
        const char* text;
        const char* regions;
    } cases[] = {
        {"{ one\n  two\n  three } begin\n  x;\nend;\n", "1-3 depth 1 keeps-last\n3-5 depth 1\n"},
        {"{ one\n  two } begin\n  x;\nend;\n", "2-4 depth 1\n"},
        {"(* one\n  two\n *) procedure P;\nbegin\nend;\n", "1-3 depth 1 keeps-last\n3-5 depth 1\n4-5 depth 2\n"},
        // Closed and opened again on one line: still one comment, to where it ends at last.
        {"{ one\n  two } { three\n  four }\nx;\n", "1-3 depth 1\n"},
        {"{ one\n  two } x; { three\n  four }\n", "1-3 depth 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc;
        vemra::test::openText(doc, c.text);
        FoldRegions regions(doc);
        EXPECT_EQ(describe(regions.all()), c.regions);
    }
}

TEST(FoldRegionsTest, AroundGivesTheHoldingRegionsInnermostFirst) {
    Document doc;
    vemra::test::openText(doc, bigProgram(2));
    FoldRegions regions(doc);
    // Line 5 (from 0) is inside `begin` of the if, of the routine's body, of the routine.
    const std::vector<FoldRegion> around = regions.around(Line(4));
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around[0].start, Line(4));
    EXPECT_EQ(around[1].start, Line(2));
    EXPECT_EQ(around[2].start, Line(1));
    EXPECT_TRUE(regions.around(Line(0)).empty());
}

}  // namespace
}  // namespace vemra::editor
