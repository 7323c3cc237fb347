// Cutting a command line into words, and quoting words so they survive the cutting or a shell parser.
#pragma once

#include <string>
#include <vector>

namespace vemra {

// Cuts a command line into words, the way every command the editor starts is
// read:
//  - blank, tab, carriage return and line feed separate words;
//  - a double or single quote opens a quoted run that ends at the next
//    occurrence of the same character (or at the end of the text when there
//    is none); separators inside a run belong to the word;
//  - quote characters stay in the word, except that a word whose first and
//    last characters are the same quote character loses those two (a word that
//    is a lone quote character thereby becomes empty);
//  - empty words are dropped.
// So `"/home/pupil/my dir"/run.sh` is one word that keeps both quotes, and
// `fpc first.pas` is the two words fpc and first.pas.
std::vector<std::string> cutWords(const std::string& text);

// Returns text that cutWords() reads back as exactly `word` and that leaves no
// quoted run open, so it can stand anywhere in a command line with other
// words around it. For building command lines out of names that come from
// outside (file names, directories). A word without blank, tab, CR, LF or
// quote character comes back unchanged, so ordinary names give ordinary
// command lines; the empty word also comes back unchanged (empty), so it
// vanishes from the line as an unquoted empty name always did. `$`, `;`,
// backquotes and the like mean nothing to the cutting and need no quoting
// here (the terminal's own parser is another matter, see Process).
//
// Only three spellings can ever be read back as one word W: W itself, "W" and
// 'W' (the cut word is either the spelling or the spelling without an outer
// pair of equal quotes). They are tried in the order "W", 'W', W and the first
// that fits is returned; when none fits, ProcessError is thrown rather than
// ever passing a different word. Which words cannot be carried:
//  - anywhere (quoteWord): words holding both quote kinds for which none of
//    the three spellings both reads back as W and closes every quoted run it
//    opens. Examples: `"'`, `it's "x.pas`, `a"'b`. A word lacking either
//    quote kind always fits ("W" or 'W').
//  - at the end of the line (quoteLastWord), where an open run harmlessly
//    reaches the end of the text: only words holding a separator and both
//    quote kinds such that after the word's first double quote, and also
//    after its first single quote, the rest of the word (read from outside
//    any run) has a separator outside every run, and the word as it stands
//    either has a separator outside every run or starts and ends with the same
//    quote character. Examples: `both ' and " q`, `'x y' "p q"`, `a b"c d'e f`.
std::string quoteWord(const std::string& word);

// The same for the last word of a command line: may leave a quoted run open
// (it then reaches the end of the text), so more words fit; nothing may be
// appended after the result.
std::string quoteLastWord(const std::string& word);

// The command line that cutWords() turns back into exactly these words: each
// word through quoteWord(), the last one through quoteLastWord(), joined by
// single blanks. Empty words cannot be carried and are dropped. This is what
// the build routines use, e.g. joinWords({fpcPath + "/fpc", sourceName}).
std::string joinWords(const std::vector<std::string>& words);

// Quotes a word for a POSIX shell parser (sh, or a shell-like argument parser
// such as the one terminals apply to the string after "-e"): unchanged when
// non-empty and made only of [A-Za-z0-9_./+=:,@%-]; otherwise enclosed in
// single quotes, an inner single quote written as '\''. Nothing inside single
// quotes is special to such a parser, so `$`, backquotes, `;`, newlines and
// `#` stay literal.
std::string shellQuote(const std::string& word);

// The word in single quotes whatever it holds, an inner single quote written
// '\''; a POSIX shell takes it as one word with every character literal.
std::string shellLiteral(const std::string& word);

// Reads text the way a POSIX shell splits a simple command into words, with
// no expansion of any kind: blanks, tabs and line feeds separate words; single
// quotes keep everything up to the next single quote; double quotes keep
// everything up to the next unescaped double quote, where a backslash before
// `$`, a backquote, `"`, `\` or a line feed stands for that character (and
// before a line feed, for nothing); outside quotes a backslash keeps the next
// character. Every other character, `$` `;` `|` `&` and backquotes
// included, is an ordinary letter. An unterminated quote is a ProcessError.
std::vector<std::string> splitShellWords(const std::string& text);

// Quotes text for the inside of a shell double-quoted string: `"`, `\`, `$`
// and the backquote get a backslash in front.
std::string escapeForDoubleQuotes(const std::string& text);

}  // namespace vemra
