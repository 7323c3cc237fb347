// Names of files and folders that a shell, a command-line cutter or an option parser would misread.
#pragma once

#include <string>
#include <vector>

namespace vemra::test {

// Blanks, quotes of both kinds, `$`, backquotes, `;`, backslashes, line
// breaks and a leading `-`: whatever a pupil's file may be called must reach
// a program as the one word it is, and run nothing hidden in it (`touch
// PWNED`). Every entry is a single file name (no `/`, no NUL), so each can
// be created on disk as well as handed on.
struct HostileNames {
    // One name for each place a build takes a name from, each mixing several
    // hazards, for the tests too slow to try every name.
    static inline const std::string folder = "it's \"my\" dir $(touch PWNED) `touch PWNED`;x";
    static inline const std::string source = "a b;touch PWNED;'$(id)'.pas";
    static inline const std::string program = "a b;touch PWNED;'$(id)'";  // what fpc makes of `source`
    static inline const std::string programFolder = "prog \"dir\" $HOME `id`;touch PWNED";
    static inline const std::string compilerFolder = "fpc's bin;touch PWNED $(id)";
    // A stem fpc's option parser takes for an option and a shell for several words.
    static inline const std::string optionLike = "-my prog;$'x'";

    // Every name, those above included.
    static const std::vector<std::string>& all() {
        static const std::vector<std::string> names = {
            "my prog",
            "my prog.pas",
            "it's",
            "it's.pas",
            "say \"hi\"",
            "say \"hi\".pas",
            "it's \"x\".pas",
            "it's \"x\" y",
            "$(touch PWNED)",
            "$(touch PWNED).pas",
            "a;touch PWNED",
            "`touch PWNED`",
            "x\ntouch PWNED",
            "new\nline.pas",
            "tab\tand\rcr",
            " leading and trailing ",
            "' ; touch PWNED ; '",
            "\" ; touch PWNED ; \"",
            "\"quoted whole\"",
            "'single whole'",
            "'",
            "\"",
            "a\"b c\"d",
            "-x",
            "-o x",
            "#x",
            "#hash $HOME \\back\\slash*?[x]",
            "pupil's \"work\" $HOME",
            "it's \"my\" dir;touch PWNED;$x",
            folder,
            source,
            program,
            programFolder,
            compilerFolder,
            optionLike,
        };
        return names;
    }
};

}  // namespace vemra::test
