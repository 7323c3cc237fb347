// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace vemra::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the directory.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes raw bytes to `name` inside the directory and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Reads a file's raw bytes.
    static std::string read(const std::string& path);

private:
    std::filesystem::path path_;
};

}  // namespace vemra::test
