// A program's tests: where they are found beside it, in which order, and under which limits they run.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vemra {

// One test: a file given to the program and the file with the answer expected.
struct TestCase {
    std::string name;    // what the test is called in its folder ("1", "01", "a b")
    std::string input;   // path of the input file
    std::string answer;  // path of the expected output
};

struct TestLimits {
    std::chrono::milliseconds time{2000};                       // wall time of one run
    std::uint64_t memoryBytes = 256ull << 20;                   // address space of the program
    static constexpr std::uint64_t kOutputBytes = 64ull << 20;  // standard output, and each file it writes
};

struct TestSet {
    std::string folder;  // the folder the tests came from; empty when there is none
    std::vector<TestCase> tests;
    TestLimits limits;
};

// Where the tests of `programFile` ("<dir>/NAME.pas") are looked for first:
// "<dir>/NAME.tests". The program's own extension goes, whatever it is.
std::string testFolderFor(const std::string& programFile);

// The tests of `programFile`: in "<dir>/NAME.tests", or, when there is no
// such folder, in "<dir>/tests". A test is a pair of regular files K.in and
// K.out, or K.in and K.ans, or K (no dot in the name) and K.a; files of no
// pair are left out. Tests come in natural order (the digits in names
// compare as numbers: 2 before 10). An optional "limits.ini" in the folder
// sets time_limit (seconds, fractions allowed) and memory_limit (megabytes);
// values that are no number or out of reason keep the defaults.
// A folder that cannot be listed throws FileReadError naming it; no folder
// gives a set with an empty `folder`.
TestSet findTests(const std::string& programFile);

// The order of test names: runs of digits compare by their value.
bool naturalLess(const std::string& a, const std::string& b);

}  // namespace vemra
