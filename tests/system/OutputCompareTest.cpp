// The line rule for outputs: what counts as the same answer and where the first difference is.
#include "system/OutputCompare.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

TEST(OutputCompareTest, LinesCompareAfterTrailingBlanksCarriageReturnsAndEmptyLinesAtTheEnd) {
    struct Case {
        const char* expected;
        const char* got;
        std::optional<std::size_t> firstDifference;
    };
    const Case cases[] = {
        {"5\n", "5\n", std::nullopt},
        {"5\n", "5", std::nullopt},                  // no final break
        {"5\n", "5   \t\n", std::nullopt},           // trailing blanks
        {"1 2\r\n3\r\n", "1 2\n3\n", std::nullopt},  // CR LF against LF
        {"5\n", "5\n\n\n", std::nullopt},            // empty lines at the end
        {"5\n\n\n", "5 \r\n", std::nullopt},
        {"", "\n\n", std::nullopt},  // nothing is nothing
        {"5\n", " 5\n", 0},          // leading blanks count
        {"1 2\n", "1  2\n", 0},      // so do blanks inside a line
        {"1\n2\n3\n", "1\n2\n4\n", 2},
        {"1\n2\n", "1\n", 1},                        // a missing line
        {"1\n", "1\n2\n", 1},                        // one too many
        {"1\n\n2\n", "1\n2\n", 1},                   // an empty line inside counts
        {"Да\n", "да\n", 0},                         // letters as they are
        {"\xff\xfe\n", "\xff\xfe\n", std::nullopt},  // bytes, not text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstDifferentLine(c.expected, c.got), c.firstDifference)
            << "expected \"" << c.expected << "\", got \"" << c.got << "\"";
        EXPECT_EQ(sameOutput(c.expected, c.got), !c.firstDifference.has_value());
    }
}

}  // namespace
}  // namespace vemra
