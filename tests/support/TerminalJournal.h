// Reading the journal of the stand-in terminal: where and how each terminal was started.
#pragma once

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace vemra::test {

// One start of the stand-in terminal.
struct TerminalStart {
    std::string cwd;                // its working directory, symbolic links resolved
    std::string name;               // the name it was started under (xterm, mate-terminal, ...)
    std::vector<std::string> args;  // every argument after the program name

    bool operator==(const TerminalStart&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TerminalStart& s) {
    os << "{cwd " << s.cwd << ", " << s.name;
    for (const auto& a : s.args) os << ", [" << a << "]";
    return os << "}";
}

// The starts recorded in the file that FAKE_TERMINAL_JOURNAL named, in order:
// each record is NUL-terminated fields (cwd, name, arguments) closed by 0x1E.
// A missing file means no start.
inline std::vector<TerminalStart> readTerminalJournal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<TerminalStart> starts;
    std::vector<std::string> fields;
    std::string field;
    for (const char c : bytes) {
        if (c == '\0') {
            fields.push_back(field);
            field.clear();
        } else if (c == '\x1e' && field.empty()) {
            TerminalStart s;
            if (fields.size() >= 2) {
                s.cwd = fields[0];
                s.name = fields[1];
                s.args.assign(fields.begin() + 2, fields.end());
            }
            starts.push_back(s);
            fields.clear();
        } else {
            field += c;
        }
    }
    return starts;
}

}  // namespace vemra::test
