// The big file the view and export benchmarks open: real Pascal from Debian's fpc-source.
#pragma once

#include <algorithm>
#include <cstdlib>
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

inline std::string bigFilePathIn(const char* name = "vemra-bench-150k.pas") {
    return (std::filesystem::temp_directory_path() / name).string();
}

// The big file's path, written on first use when it is missing.
inline const std::string& bigFile() {
    static const std::string path = [] {
        const std::string p = bigFilePathIn();
        if (!std::filesystem::exists(p)) writeBigFile(p);
        return p;
    }();
    return path;
}

// The same file written by a child run of this program (which must answer
// `--write-big-file PATH` by calling writeBigFile), so that reading the corpus
// leaves nothing in this process's heap to blur its memory figures.
inline const std::string& bigFileFromChild() {
    static const std::string path = [] {
        const std::string p = bigFilePathIn();
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        if (std::system(("'" + self + "' --write-big-file '" + p + "'").c_str()) != 0) std::abort();
        return p;
    }();
    return path;
}

}  // namespace vemra::bench
