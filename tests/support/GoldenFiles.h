// Golden files: each <name>.pas of a folder beside the text expected from it, rewritten only on request.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "system/TextFile.h"

namespace vemra::test {

// Compares render(<name>.pas) with <name><expectedExt> for every .pas file of
// `dir`, in name order, and reports the first line that differs.
// VEMRA_UPDATE_GOLDEN=1 rewrites the expected files instead: read the diff
// before accepting it.
template <class Render>
void checkGoldenFiles(const std::filesystem::path& dir, const std::string& expectedExt, Render render) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    const char* update = std::getenv("VEMRA_UPDATE_GOLDEN");
    const bool rewrite = update && std::string(update) == "1";
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".pas") sources.push_back(e.path());
    std::sort(sources.begin(), sources.end());
    ASSERT_FALSE(sources.empty());
    for (const fs::path& source : sources) {
        SCOPED_TRACE(source.filename().string());
        const std::string actual = render(source);
        fs::path expectedPath = source;
        expectedPath.replace_extension(expectedExt);
        if (rewrite) {
            writeFileBytes(expectedPath.string(), actual);
            continue;
        }
        ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath << " is missing; create it with VEMRA_UPDATE_GOLDEN=1";
        const std::string expected = readFileBytes(expectedPath.string());
        if (actual == expected) continue;
        const Lines e = splitLines(expected), g = splitLines(actual);
        size_t i = 0;
        while (i < e.size() && i < g.size() && e[i] == g[i]) ++i;
        EXPECT_EQ(i < g.size() ? g[i] : "<missing>", i < e.size() ? e[i] : "<missing>")
            << "first difference in " << expectedPath.filename() << " at line " << i + 1;
        EXPECT_EQ(actual, expected) << "the whole text of " << expectedPath.filename();
    }
}

}  // namespace vemra::test
