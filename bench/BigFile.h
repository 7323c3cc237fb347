// The big file the view and export benchmarks open: real Pascal from Debian's fpc-source.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "system/TextFile.h"

namespace vemra::bench {

inline constexpr int64_t kBigFileLines = 150000;

// Writes kBigFileLines lines of the .pas files of fpc-source, in file order.
inline void writeBigFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator("/usr/share/fpcsrc"))
        if (e.is_regular_file() && e.path().extension() == ".pas") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    Lines out;
    for (const auto& f : files) {
        for (auto& l : readLines(f.string())) {
            out.push_back(std::move(l));
            if (static_cast<int64_t>(out.size()) == kBigFileLines) break;
        }
        if (static_cast<int64_t>(out.size()) == kBigFileLines) break;
    }
    writeLines(path, out);
}

}  // namespace vemra::bench
