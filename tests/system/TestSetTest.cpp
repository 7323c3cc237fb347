// Finding a program's tests: the folder beside it, the pairs of files, natural order and limits.ini.
#include "system/TestSet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const TestSet& set) {
    std::vector<std::string> out;
    for (const auto& t : set.tests) out.push_back(t.name);
    return out;
}

TEST(TestSetTest, PairsOfEveryFormComeInNaturalOrderAndStrayFilesAreLeftOut) {
    test::TempDir dir;
    const std::string folder = dir.file("sum.tests");
    fs::create_directory(folder);
    // Five names make a pair: N.in with N.out, N.in with N.ans, or a bare N with N.a. Left over
    // are 7.in without an answer, 8.out without an input, README, and limits.ini, which is no test
    // at all.
    for (const char* f : {"10.in", "10.out", "2.in", "2.ans", "1", "1.a", "a b;$.in", "a b;$.out", "-3.in", "-3.out", "7.in",
                          "README", "8.out", "limits.ini"})
        dir.write("sum.tests/" + std::string(f), "x");
    fs::create_directory(folder + "/9.in");  // a folder is no test
    dir.write("sum.tests/9.out", "x");
    const TestSet set = findTests(dir.file("sum.pas"));
    EXPECT_EQ(set.folder, folder);
    // "-" sorts before the digits and letters after them, while 2 comes before 10 because digits
    // compare as numbers.
    EXPECT_EQ(names(set), (std::vector<std::string>{"-3", "1", "2", "10", "a b;$"}));
    EXPECT_EQ(set.tests[2].input, folder + "/2.in");
    EXPECT_EQ(set.tests[2].answer, folder + "/2.ans");
    EXPECT_EQ(set.tests[1].input, folder + "/1");
    EXPECT_EQ(set.tests[1].answer, folder + "/1.a");
}

TEST(TestSetTest, TestsBesideTheProgramServeWhenItHasNoFolderOfItsOwn) {
    test::TempDir dir;
    // The extension .pas is replaced by .tests, and the path is given whether or not the folder
    // exists: here it does not yet.
    EXPECT_EQ(testFolderFor(dir.file("my prog.pas")), dir.file("my prog.tests"));
    EXPECT_TRUE(findTests(dir.file("my prog.pas")).folder.empty());
    fs::create_directory(dir.file("tests"));
    dir.write("tests/1.in", "1");
    dir.write("tests/1.out", "1");
    // With no "my prog.tests" the shared folder "tests" serves instead.
    EXPECT_EQ(findTests(dir.file("my prog.pas")).folder, dir.file("tests"));
    fs::create_directory(dir.file("my prog.tests"));
    // Once the program's own folder exists it wins, even empty: the pair in "tests" is not used as
    // a stopgap.
    const TestSet own = findTests(dir.file("my prog.pas"));
    EXPECT_EQ(own.folder, dir.file("my prog.tests"));
    EXPECT_TRUE(own.tests.empty());
}

TEST(TestSetTest, LimitsComeFromLimitsIniAndNonsenseKeepsTheDefaults) {
    struct Case {
        const char* text;
        long long ms;
        std::uint64_t mb;
    };
    // Seconds become milliseconds, so 0.5 gives 500. A section header, a CR at the end of a line
    // and capitals in a key are all accepted. Neither "fast" nor -5 is usable, so both defaults
    // stay: 2000 ms and 256 MB.
    const Case cases[] = {
        {"", 2000, 256},
        {"time_limit = 1\nmemory_limit = 64\n", 1000, 64},
        {"[limits]\ntime_limit=0.5\r\n", 500, 256},
        {"time_limit = fast\nmemory_limit = -5\n", 2000, 256},
        {"TIME_LIMIT = 3\n", 3000, 256},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        fs::create_directory(dir.file("p.tests"));
        dir.write("p.tests/limits.ini", c.text);
        const TestSet set = findTests(dir.file("p.pas"));
        EXPECT_EQ(set.limits.time.count(), c.ms) << c.text;
        // The file counts in units of 1 << 20 bytes: 64 becomes 67108864.
        EXPECT_EQ(set.limits.memoryBytes, c.mb << 20) << c.text;
    }
}

// A teacher's folder may be a link to a shared archive, and may hold
// thousands of generated tests: both are read as they are, in order.
TEST(TestSetTest, ALinkedFolderIsReadWhereItLeadsAndTenThousandTestsComeInOrder) {
    test::TempDir dir;
    fs::create_directory(dir.file("archive"));
    // Written from the highest number down, so the order of creation cannot pass for the sorted
    // order.
    for (int k = 10000; k >= 1; --k) {
        dir.write("archive/" + std::to_string(k) + ".in", "x");
        dir.write("archive/" + std::to_string(k) + ".out", "x");
    }
    fs::create_directory_symlink(dir.file("archive"), dir.file("big.tests"));
    const TestSet set = findTests(dir.file("big.pas"));
    // The folder keeps the name of the link and is not resolved to "archive".
    EXPECT_EQ(set.folder, dir.file("big.tests"));
    ASSERT_EQ(set.tests.size(), 10000u);
    // Index 0 holds test "1", hence k + 1. ASSERT stops at the first wrong name instead of
    // reporting thousands.
    for (std::size_t k = 0; k < set.tests.size(); ++k) ASSERT_EQ(set.tests[k].name, std::to_string(k + 1));

    // A link that leads nowhere is no folder of tests.
    fs::create_directory_symlink(dir.file("gone"), dir.file("lost.tests"));
    EXPECT_TRUE(findTests(dir.file("lost.pas")).folder.empty());
}

TEST(TestSetTest, NaturalOrderComparesDigitsAsNumbers) {
    // Compared as text, "10" would come first, because '1' is less than '2'.
    EXPECT_TRUE(naturalLess("2", "10"));
    EXPECT_TRUE(naturalLess("test2", "test10"));
    EXPECT_TRUE(naturalLess("02", "3"));
    EXPECT_FALSE(naturalLess("10", "9"));
    EXPECT_TRUE(naturalLess("a", "b"));
    // A name that is the beginning of another comes before it.
    EXPECT_TRUE(naturalLess("1", "1a"));
}

}  // namespace
}  // namespace vemra
