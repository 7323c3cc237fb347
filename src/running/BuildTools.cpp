// Looking for fpc, strip and upx before a build step starts, and wording what is missing.
#include "running/BuildTools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "system/PathSearch.h"

namespace vemra::running {
namespace {

bool isProgramFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string pathList() {
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

// One line of the message for `program` when it is missing, else empty.
// A program in a named folder is that file; otherwise it is looked up along PATH.
std::string lookFor(const std::string& what, const std::string& folder, const std::string& program,
                    const std::string& folderOrigin) {
    if (!folder.empty()) {
        const std::string file = folder + (folder.ends_with('/') ? "" : "/") + program;
        if (isProgramFile(file)) return {};
        return "• " + what + ": нет программы «" + file + "» (" + folderOrigin + ")\n";
    }
    const std::string list = pathList();
    if (!findInPath(program, list, PathMatch::Executable).empty()) return {};
    return "• " + what + ": нет программы «" + program + "» ни в одной папке PATH (" +
           (list.empty() ? std::string("PATH пуст") : list) + ")\n";
}

// What a user can do about a missing upx. An installed program folder is
// root's and holds a link to the system's upx, which only an administrator
// can put there; a copy of the user's own takes upx beside the program.
std::string upxAdvice(const std::string& programFolder) {
    const std::string link = programFolder + (programFolder.ends_with('/') ? "" : "/") + "upx";
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (!error) {
        const std::string system = (std::filesystem::path(link).parent_path() / target).lexically_normal().string();
        return "В Debian 12 пакета upx нет: ссылка «" + link + "» ведёт на «" + system +
               "», куда программу upx ставит администратор; или снимите флажок «Сжать».\n";
    }
    return "В Debian 12 пакета upx нет: положите программу upx в папку программы или снимите флажок «Сжать».\n";
}

}  // namespace

std::string missingProgramsMessage(const Session& S, BuildWay way, bool strip, bool compress) {
    const std::string compilerFolder = way == BuildWay::Direct ? S.FPC_PATH : std::string();
    const std::string origin = "папка fpc_path из fpc.ini";
    std::string missing = lookFor("компилятор fpc", compilerFolder, "fpc", origin);
    if (strip) missing += lookFor("strip (флажок «Очистить»)", compilerFolder, "strip", origin);
    std::string upxNote;
    if (compress) {
        const std::string upx = lookFor("upx (флажок «Сжать»)", S.DIRPRO, "upx", "папка программы");
        if (!upx.empty()) upxNote = upxAdvice(S.DIRPRO);
        missing += upx;
    }
    if (missing.empty()) return {};
    std::string message = "Сборка не начата: не найдены нужные программы.\n" + missing + upxNote;
    message.pop_back();
    return message;
}

void requirePrograms(const Session& S, BuildWay way, bool strip, bool compress) {
    if (std::string message = missingProgramsMessage(S, way, strip, compress); !message.empty())
        throw MissingProgramError(message);
}

std::string compilerFolderFromIni(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace vemra::running
