// Copying the text into src/, making out/ and linking the pupil's folder, for a compiler run in a scratch folder.
#include "system/ScratchSource.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "system/Error.h"
#include "system/PascalNames.h"
#include "system/Paths.h"
#include "system/WriteAll.h"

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

// Failures here end the build as a system failure, which callers catch as std::system_error.
void writeNewFile(const std::string& path, TextPieces bytes) {
    try {
        if (!createNewFile(path, bytes, 0600)) throw std::system_error(EEXIST, std::generic_category(), path);
    } catch (const Error& e) {
        throw std::system_error(EIO, std::generic_category(), e.what());
    }
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0) throw std::system_error(errno, std::generic_category());
}

}  // namespace

ScratchSource::ScratchSource(const std::string& scratch, TextPieces text, const std::string& file, const std::string& folder)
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
