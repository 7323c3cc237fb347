// Copying the text into src/, making out/ and linking the pupil's folder, for a compiler run in a scratch folder.
#include "system/ScratchSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "system/PascalNames.h"
#include "system/Paths.h"
#include "system/UniqueFd.h"

namespace vemra {

namespace {

// Used for the copy when the pupil's name is not a plain Pascal file name.
// "program" is a reserved word, so no unit can be called that and be mixed
// up with the copy.
constexpr const char* kFallbackName = "program.pas";

// "<identifier>.<pas|pp|p|lpr|dpr>" keeps its name in the scratch folder.
std::string copyName(const std::string& file) {
    const auto slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return kFallbackName;
    for (std::size_t i = 0; i < dot; ++i)
        if (!isIdentifierChar(name[i], i == 0)) return kFallbackName;
    const std::string extension = asciiLowered(std::string_view(name).substr(dot + 1));
    for (const char* known : {"pas", "pp", "p", "lpr", "dpr"})
        if (extension == known) return name;
    return kFallbackName;
}

void writeNewFile(const std::string& path, std::string_view bytes) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd) throw std::system_error(errno, std::generic_category());
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::system_error(n < 0 ? errno : EIO, std::generic_category());
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (fd.close() != 0) throw std::system_error(errno, std::generic_category());
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0) throw std::system_error(errno, std::generic_category());
}

}  // namespace

ScratchSource::ScratchSource(const std::string& scratch, std::string_view text, const std::string& file,
                             const std::string& folder)
    : output(scratch + "/out") {
    const std::string source = scratch + "/src";
    makeFolder(source);
    makeFolder(output);
    files.checkedCopy = source + "/" + copyName(file);
    files.pupilFile = file;
    writeNewFile(files.checkedCopy, text);
    if (!folder.empty() && dirExists(folder)) {
        files.folderLink = scratch + "/pupil";
        files.pupilFolder = folder;
        std::filesystem::create_symlink(folder, files.folderLink);
    }
}

std::vector<std::string> ScratchSource::folderOptions() const {
    std::vector<std::string> options{"-FE" + output, "-FU" + output};
    if (!files.folderLink.empty()) {
        options.push_back("-Fu" + files.folderLink);
        options.push_back("-Fi" + files.folderLink);
    }
    return options;
}

std::string ScratchSource::programFile() const {
    const std::string name = files.checkedCopy.substr(files.checkedCopy.rfind('/') + 1);
    return output + "/" + name.substr(0, name.rfind('.'));
}

}  // namespace vemra
