// Writing the launcher file: the entry's lines, the Exec= quoting, and a creation that never replaces.
#include "app/Launcher.h"

#include "system/Paths.h"
#include "system/ProgramFiles.h"
#include "system/TextFile.h"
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

Lines launcherLines(const std::string& dir) {
    const std::string icon = stringValue(dir + "vemra.png");
    return {
        "[Desktop Entry]",
        "Name=Vemra_lin",
        "Name[ru]=Vemra_lin",
        "Type=Application",
        "NoDisplay=false",
        "Exec=" + stringValue(execArgument(dir + "Vemra_lin")),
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
    changeDir(files.besideProgram() ? S.DIRPRO : dirWithoutSeparator(path));
    // A file that appeared meanwhile, or a link pointing elsewhere, is never
    // written through; a half-written launcher is not left to block the next try.
    createNewFile(path, joinLinesLf(launcherLines(S.DIRPRO)), 0666);
}

}  // namespace vemra::app
