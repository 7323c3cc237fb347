// Asking fpc where it lives, and looking for its Russian messages there.
#include "system/FpcInstallation.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "system/CapturedRun.h"
#include "system/PathSearch.h"
#include "system/Trust.h"

namespace vemra {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRussianMessages = "errorru.msg";

// The regular-file test matters because X_OK also succeeds on a directory that may be searched.
// With the error_code overload a missing path gives false instead of throwing.
bool isExecutableFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Follows symbolic links so that parent folders are taken from the real location. A path that
// cannot be resolved comes back unchanged.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    auto real = fs::canonical(path, error);
    return error ? path : real;
}

// The first line the compiler printed for `option`, trimmed; empty when it
// failed, crashed or was stopped.
std::string ask(const std::string& compiler, const char* option, const std::string& workDir,
                std::chrono::steady_clock::time_point deadline, int cancelFd) {
    const auto run = runCaptured(compiler, {compiler, option}, workDir, deadline, cancelFd, 4096);
    if (run.end != RunEnd::Exited || run.exitCode != 0) return {};
    // Without a newline find() gives npos, and substr() then takes the whole output.
    std::string line = run.output.substr(0, run.output.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    return line;
}

// The text becomes a folder name in inspectCompiler(), so only digits and dots pass, 20 characters
// at most: "3.2.2" does, "3.2.2-rc1" does not.
bool isVersion(const std::string& text) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}

}  // namespace

std::string findCompiler(const std::string& compilerFolder, const std::string& pathList) {
    if (!compilerFolder.empty()) {
        // A compiler that another user could swap is never started, whoever
        // named its folder.
        const std::string candidate = compilerFolder + "/fpc";
        return isExecutableFile(candidate) && !untrustedProgram(candidate) ? candidate : std::string();
    }
    return findInPath("fpc", pathList, PathMatch::Executable);
}

FpcInstallation inspectCompiler(const std::string& fpc, const std::string& workDir,
                                std::chrono::steady_clock::time_point deadline, int cancelFd) {
    // The compiler starts out as fpc itself, so every return below leaves it filled in.
    FpcInstallation found{fpc, {}};
    const fs::path program = resolved(fpc);
    const std::string binary = ask(fpc, "-PB", workDir, deadline, cancelFd);
    if (!binary.empty()) {
        fs::path path(binary);
        // A relative answer is taken from the folder of the resolved fpc, not from workDir or the
        // editor's current directory.
        if (path.is_relative()) path = program.parent_path() / path;
        if (isExecutableFile(path.string())) found.compiler = path.string();
        // For /usr/lib/fpc/3.2.2/ppcx64 this gives /usr/lib/fpc/3.2.2/msg/errorru.msg. Links are
        // followed for this lookup only; found.compiler keeps the path as built above.
        const auto candidate = resolved(path).parent_path() / "msg" / kRussianMessages;
        if (isRegularFile(candidate)) {
            found.russianMessages = candidate.string();
            return found;
        }
    }
    // Reached only when the binary's folder had no messages. The deadline is a fixed moment shared
    // by both questions, so this one gets just the time the first left over.
    const std::string version = ask(fpc, "-iV", workDir, deadline, cancelFd);
    if (!isVersion(version)) return found;
    // Two steps up from the program: /usr/bin/fpc gives /usr.
    const fs::path prefix = program.parent_path().parent_path();
    for (const char* lib : {"lib", "lib64"}) {
        const auto plain = prefix / lib / "fpc" / version / "msg" / kRussianMessages;
        if (isRegularFile(plain)) {
            found.russianMessages = plain.string();
            return found;
        }
        std::error_code error;
        // A missing or unreadable folder sets the error and skips the loop, and a failed increment
        // ends it. The first entry holding the file wins, in whatever order the directory lists
        // them.
        for (fs::directory_iterator it(prefix / lib, error), end; !error && it != end; it.increment(error)) {
            const auto multiarch = it->path() / "fpc" / version / "msg" / kRussianMessages;
            if (isRegularFile(multiarch)) {
                found.russianMessages = multiarch.string();
                return found;
            }
        }
    }
    return found;
}

}  // namespace vemra
