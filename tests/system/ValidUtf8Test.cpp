// The UTF-8 gate: valid text passes unchanged, every broken byte becomes one visible replacement mark.
#include "system/ValidUtf8.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

TEST(ValidUtf8, BrokenBytesBecomeOneMarkEachAndValidTextStays) {
    const std::string r(kReplacementCharacter);
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"begin", "begin"},
        {"сумма := 1; € 𝄞", "сумма := 1; € 𝄞"},
        {"\xD1", r},  // a lead byte alone: fpc's forbidden character
        {"'\xD1'", "'" + r + "'"},
        {"\xD1\x81\xD1", "с" + r},            // a character cut at the end
        {"\x81\xBF", r + r},                  // stray continuation bytes
        {"\xC0\xAF", r + r},                  // over-long "/"
        {"\xE0\x80\xAF", r + r + r},          // over-long, three bytes
        {"\xED\xA0\x80", r + r + r},          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xFF\xFE", r + r},
        {std::string("a\0b", 3), "a" + r + "b"},  // NUL would cut a C string short
        {"\xCF\x80\xE2\x82", "π" + r + r},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(validUtf8(c.in), c.out);
        EXPECT_TRUE(isValidUtf8(validUtf8(c.in)));
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out);
    }
}

}  // namespace
}  // namespace vemra
