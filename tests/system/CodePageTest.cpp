// Code-page conversion checked byte for byte against the system's iconv.
#include "system/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/TempDir.h"

namespace vemra {
namespace {

using test::TempDir;

std::string iconvToUtf8(const std::string& bytes, const char* from) {
    TempDir dir;
    const auto in = dir.write("in", bytes);
    const std::string cmd = std::string("iconv -f ") + from + " -t UTF-8 '" + in + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return "<popen failed>";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    return ::pclose(p) == 0 ? out : "<iconv failed>";
}

std::string everyByteBut(int skip) {
    std::string s;
    for (int b = 0; b < 256; ++b)
        if (b != skip) s += static_cast<char>(b);
    return s;
}

TEST(CodePage, Cp866MatchesIconvForAll256Bytes) {
    const auto all = everyByteBut(-1);
    EXPECT_EQ(toUtf8(all, CodePage::Cp866), iconvToUtf8(all, "CP866"));
}

TEST(CodePage, Cp1251MatchesIconvForEveryDefinedByte) {
    // 0x98 has no character in CP1251: iconv refuses it, we show U+FFFD.
    const auto defined = everyByteBut(0x98);
    EXPECT_EQ(toUtf8(defined, CodePage::Cp1251), iconvToUtf8(defined, "CP1251"));
    EXPECT_EQ(iconvToUtf8("\x98", "CP1251"), "<iconv failed>");
    EXPECT_EQ(toUtf8("\x98", CodePage::Cp1251), "\xEF\xBF\xBD");
}

TEST(CodePage, ConvertsByNameAndKeepsLines) {
    EXPECT_EQ(convertEncoding("\xC0\xE1\xE2\nok", "cp1251", "utf8"), "Абв\nok");
    EXPECT_EQ(convertEncoding("\x80\xA1\xA2\r\n", "cp866", "utf8"), "Абв\r\n");
    // Already UTF-8 text is converted anyway, byte by byte, as the reload commands do.
    EXPECT_EQ(convertEncoding("Я", "cp1251", "utf8"), "РЇ");
    EXPECT_EQ(convertEncoding("\xC0", "koi8", "utf8"), "\xC0");
}

}  // namespace
}  // namespace vemra
