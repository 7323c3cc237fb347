// Finding a program's tests in NAME.tests or tests beside it, pairing their files and reading limits.ini.
#include "system/TestSet.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "system/Error.h"
#include "system/IniFile.h"
#include "system/Paths.h"
#include "system/TextFile.h"

namespace vemra {

namespace {

namespace fs = std::filesystem;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text must be a number: "2s" and "1,5" stop early and are refused, as is a leading
// space. from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keys may stand before any section or in one; the first found counts.
std::optional<double> limitValue(const std::string& text, const char* key) {
    // Keys before any section go into one of a name no teacher writes.
    const IniFile ini = IniFile::fromText("[*]\n" + text);
    // The first key found settles it even when its value is no number; the other section is not
    // tried then.
    for (const char* section : {"*", "limits"})
        if (const auto found = ini.find(section, key)) return parseNumber(*found);
    return std::nullopt;
}

// Each limit stands alone: a bad value keeps its own default and does not affect the other.
TestLimits readLimits(const std::string& folder) {
    TestLimits limits;
    const std::string file = folder + "/limits.ini";
    if (!fileExists(file)) return limits;
    std::string text;
    try {
        text = readFileBytes(file);
    } catch (const FileReadError&) {
        return limits;  // an unreadable file of limits leaves the usual ones
    }
    // The range test also drops "inf" and "nan", which from_chars accepts. Adding 0.5 rounds to
    // the nearest millisecond: 0.2996 becomes 300.1 and gives 300.
    if (const auto seconds = limitValue(text, "time_limit"); seconds && *seconds > 0 && *seconds <= 600)
        limits.time = std::chrono::milliseconds(static_cast<long long>(*seconds * 1000 + 0.5));
    if (const auto mb = limitValue(text, "memory_limit"); mb && *mb >= 1 && *mb <= 65536)
        limits.memoryBytes = static_cast<std::uint64_t>(*mb * 1024 * 1024);
    return limits;
}

}  // namespace

// Walks both names with separate cursors and compares digit runs without converting them, so a run
// of any length cannot overflow. "a10" comes after "a9" because its run has two digits against
// one.
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            // Leading zeros do not change the value.
            std::size_t zi = i, zj = j;
            while (zi + 1 < ei && a[zi] == '0') ++zi;
            while (zj + 1 < ej && b[zj] == '0') ++zj;
            // The loops above keep the last digit, so "00" still counts as one digit. With zeros
            // gone, the longer run is the larger number, and runs of equal length compare as text.
            const std::size_t li = ei - zi, lj = ej - zj;
            if (li != lj) return li < lj;
            if (const int c = a.compare(zi, li, b, zj, lj); c != 0) return c < 0;
            // The cursors may part here: after "01" and "1" they stand at 2 and 1.
            i = ei, j = ej;
            continue;
        }
        // Compared as unsigned, so bytes of non-ASCII letters sort after ASCII whether or not char
        // is signed.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i, ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;  // "01" and "1": any fixed order
}

std::string testFolderFor(const std::string& programFile) {
    const fs::path program(programFile);
    // Only the last extension goes: "a.b.pas" gives "a.b.tests".
    return (program.parent_path() / program.stem()).string() + ".tests";
}

TestSet findTests(const std::string& programFile) {
    TestSet set;
    std::string folder = testFolderFor(programFile);
    // The fallback depends on the folder's existence, not its contents: an empty NAME.tests still
    // hides "tests".
    if (!dirExists(folder)) folder = (fs::path(programFile).parent_path() / "tests").string();
    if (!dirExists(folder)) return set;
    set.folder = folder;

    // The whole listing is gathered before pairing, since the directory may give a file before or
    // after its partner.
    std::map<std::string, bool> files;  // name -> regular file
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // Links are followed, so a link to a regular file counts as one; an entry whose type
        // cannot be read counts as not regular.
        files[it->path().filename().string()] = it->is_regular_file(ignored);
    }
    // Catches a failure to open the folder as well as one midway, so a partial listing never
    // passes for a shorter set.
    if (error) throw FileReadError(withReason("Не удалось прочитать папку тестов " + folder, error.value()));

    auto regular = [&](const std::string& name) {
        const auto f = files.find(name);
        return f != files.end() && f->second;
    };
    for (const auto& [name, isFile] : files) {
        if (!isFile) continue;
        TestCase test;
        // The length test leaves out a file called just ".in", whose test would have no name.
        if (name.size() > 3 && name.ends_with(".in")) {
            test.name = name.substr(0, name.size() - 3);
            // When both answers exist, K.out is taken and K.ans ignored.
            if (regular(test.name + ".out")) test.answer = test.name + ".out";
            else if (regular(test.name + ".ans")) test.answer = test.name + ".ans";
            else continue;
        } else if (name.find('.') == std::string::npos && regular(name + ".a")) {
            test.name = name;
            test.answer = name + ".a";
        } else {
            continue;
        }
        test.input = folder + "/" + name;
        test.answer = folder + "/" + test.answer;
        set.tests.push_back(std::move(test));
    }
    // The map yields names in byte order, which puts "10" before "2".
    std::sort(set.tests.begin(), set.tests.end(),
              [](const TestCase& a, const TestCase& b) { return naturalLess(a.name, b.name); });
    set.limits = readLimits(folder);
    return set;
}

}  // namespace vemra
