// Writing the launcher file: the entry's lines, the Exec= quoting, and a creation that never replaces.
#include "app/Launcher.h"

#include "system/Error.h"
#include "system/Paths.h"
#include "system/ProgramFiles.h"
#include "system/TextFile.h"
#include "system/ValidUtf8.h"
#include "system/WriteAll.h"

namespace vemra::app {
namespace {

// Every string value of the file has its backslash, and the control
// characters a line cannot hold, escaped; readers undo this first.
std::string stringValue(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string execArgument(const std::string& text) {
    static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quote = text.find_first_of(kReserved) != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (const char c : text) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

std::string execLine(const std::string& program) {
    // GLib looks for the first word of Exec before it turns "%%" back into
    // "%", so a program whose path holds "%" would never be found and the
    // whole launcher refused; env, found along PATH, starts it instead.
    if (program.find('%') != std::string::npos) return "env " + execArgument(program);
    return execArgument(program);
}

Lines launcherLines(const std::string& dir) {
    const std::string icon = stringValue(dir + "vemra.png");
    return {
        "[Desktop Entry]",
        "Name=Vemra_lin",
        "Name[ru]=Vemra_lin",
        "Type=Application",
        "NoDisplay=false",
        "Exec=" + stringValue(execLine(dir + "Vemra_lin")),
        "Icon=" + icon,
        "Icon[ru]=" + icon,
        "Hidden=false",
        "Path=" + stringValue(dir),
        "Terminal=false",
        "StartupNotify=false",
        "Categories=Application;Development",
    };
}

void createLauncher(const Session& S) {
    // A shared program folder takes no launcher from a user: each user's own
    // goes to their data folder, and still starts the shared program.
    const ProgramFiles files = ProgramFiles::of(S);
    const std::string path = files.besideProgram() ? dirWithoutSeparator(S.PR_PATH) + S.ST_P + kLauncherName
                                                   : files.writePath(kLauncherName, ProgramFiles::Kind::Data);
    if (fileExists(path)) return;
    // A desktop entry is UTF-8 text, and a file that is not would still
    // count as present and block every later try.
    if (!isValidUtf8(S.DIRPRO)) {
        throw Error("Ярлык не создан: имя папки программы «" + validUtf8(S.DIRPRO) +
                    "» не записано в UTF-8, а файл ярлыка может содержать только текст UTF-8. "
                    "Переименуйте папку.");
    }
    changeDir(files.besideProgram() ? S.DIRPRO : dirWithoutSeparator(path));
    // A file that appeared meanwhile, or a link pointing elsewhere, is never
    // written through; a half-written launcher is not left to block the next try.
    createNewFile(path, joinLinesLf(launcherLines(S.DIRPRO)), 0666);
}

}  // namespace vemra::app
