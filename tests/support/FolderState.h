// What a folder holds, to show that something left it exactly as it was.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace vemra::test {

// Every file below `dir` with its size, modification time and mode.
inline std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, unsigned>> folderState(const std::filesystem::path& dir) {
    std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, unsigned>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_mode};
    }
    return files;
}

}  // namespace vemra::test
