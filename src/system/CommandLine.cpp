// Command-line cutting and quoting.
#include "system/CommandLine.h"

#include <array>

#include "system/Error.h"

namespace vemra {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

// Cuts at separators outside quoted runs. A run may open in the middle of a word, and its quotes
// stay in the word unless they are its outermost pair: `a "b c" d'e f'` gives `a`, `b c` and `d'e
// f'`.
std::vector<std::string> cutWords(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && isSeparator(text[i])) ++i;
        if (i == n) break;
        const size_t start = i;
        char openQuote = 0;  // the quote character of the run we are in, 0 outside any run
        // A run that is never closed takes everything up to the end of the text, separators
        // included.
        for (; i < n && (openQuote != 0 || !isSeparator(text[i])); ++i) {
            const char c = text[i];
            if (openQuote != 0) {
                if (c == openQuote) openQuote = 0;
            } else if (isQuote(c)) {
                openQuote = c;
            }
        }
        std::string word = text.substr(start, i - start);
        // Only the first and last characters are compared, not whether they belong to the same
        // run: `"a"b"` becomes `a"b`.
        if (isQuote(word.front()) && word.front() == word.back()) {
            // A lone quote character is its own first and last character: it goes, leaving nothing.
            word = word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string();
        }
        // A bare pair of quotes ends up empty here and is dropped, so no empty word is ever
        // returned.
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

namespace {

// True when the text, cut from its start, leaves no quoted run open at its end.
bool closesEveryRun(const std::string& text) {
    // The same quote tracking as in cutWords(); the two must change together, or spelling() would
    // accept text that swallows the words after it.
    char openQuote = 0;
    for (const char c : text) {
        if (openQuote != 0) {
            if (c == openQuote) openQuote = 0;
        } else if (isQuote(c)) {
            openQuote = c;
        }
    }
    return openQuote == 0;
}

bool hasNothingSpecial(const std::string& word) {
    for (const char c : word)
        if (isSeparator(c) || isQuote(c)) return false;
    return true;
}

// The first of "W", 'W', W that reads back as exactly W (and, when asked,
// closes every run it opens); empty when there is none. Every text that reads
// back as one word is, separators around it aside, one of these three
// spellings, so trying them is both safe and complete.
std::string spelling(const std::string& word, bool mustClose) {
    const std::array<std::string, 3> spellings{'"' + word + '"', '\'' + word + '\'', word};
    for (const auto& candidate : spellings) {
        // For `a"b` the first candidate `"a"b"` reads back correctly but ends inside an open run,
        // so before other words `'a"b'` is chosen instead.
        if (mustClose && !closesEveryRun(candidate)) continue;
        const auto words = cutWords(candidate);
        if (words.size() == 1 && words.front() == word) return candidate;
    }
    return {};
}

std::string quoted(const std::string& word, bool last) {
    // An empty word also passes this test and comes back as empty text.
    if (hasNothingSpecial(word)) return word;
    std::string text = spelling(word, !last);
    if (!text.empty()) return text;
    // Tells the two failures apart: the word could be written at the end of the line but not
    // before others, or it cannot be written anywhere.
    if (!last && !spelling(word, false).empty())
        throw ProcessError("Не удалось передать \"" + word +
                           "\" одним словом перед другими в командной строке: его смесь кавычек оставляет "
                           "незакрытую строку, которая поглотила бы слова после него");
    throw ProcessError("Не удалось передать \"" + word +
                       "\" одним словом командной строки: в нём пробелы или переводы строк и кавычки обоих видов, "
                       "которые никакие кавычки не удержат вместе");
}

}  // namespace

std::string quoteWord(const std::string& word) { return quoted(word, false); }

// With nothing after it, the word may leave a run open, so some words that quoteWord() refuses are
// accepted here.
std::string quoteLastWord(const std::string& word) { return quoted(word, true); }

std::string joinWords(const std::vector<std::string>& words) {
    // Trailing empty words are left out first, so that in `{"a", "b", ""}` it is `b` that gets the
    // looser rule for the last word.
    size_t last = words.size();
    while (last > 0 && words[last - 1].empty()) --last;
    std::string line;
    for (size_t i = 0; i < last; ++i) {
        // cutWords() cannot give back an empty word, so none is written.
        if (words[i].empty()) continue;
        if (!line.empty()) line += ' ';
        line += quoted(words[i], i + 1 == last);
    }
    return line;
}

std::string shellQuote(const std::string& word) {
    // An empty word counts as unsafe and becomes `''`; written bare it would vanish from the
    // command.
    bool safe = !word.empty();
    for (const char c : word) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool punct =
            c == '_' || c == '.' || c == '/' || c == '+' || c == '=' || c == ':' || c == ',' || c == '@' || c == '%' || c == '-';
        safe = safe && (alnum || punct);
    }
    return safe ? word : shellLiteral(word);
}

std::string shellLiteral(const std::string& word) {
    std::string result = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
        // added and the string reopened: `it's` becomes `'it'\''s'`.
        if (c == '\'') result += "'\\''";
        else result += c;
    }
    result += '\'';
    return result;
}

// Undoes shell quoting without expanding anything: `$` and `*` stay plain characters. Adjacent
// pieces join into one word, so `a'b c'"d"` gives `ab cd`.
std::vector<std::string> splitShellWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quotes are looked at, so that `''` still counts as a word, an empty one.
        inWord = true;
        if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            if (end == std::string::npos) throw ProcessError("Unterminated quote in command line: " + text);
            word.append(text, i + 1, end - i - 1);
            // Leaves `i` on the closing quote; the loop's own step moves past it.
            i = end;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < n && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < n) {
                    const char next = text[j + 1];
                    // Inside double quotes a backslash escapes only these four characters and a
                    // newline, which disappears with it; before anything else it is kept, so
                    // `"\d"` gives `\d`.
                    if (next == '$' || next == '`' || next == '"' || next == '\\') {
                        word += next;
                        ++j;
                        continue;
                    }
                    if (next == '\n') {
                        ++j;
                        continue;
                    }
                }
                word += text[j];
            }
            if (j >= n) throw ProcessError("Unterminated quote in command line: " + text);
            i = j;
        } else if (c == '\\') {
            // A backslash that ends the text adds no character.
            if (i + 1 < n) {
                if (text[i + 1] != '\n') word += text[i + 1];
                ++i;
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// Escapes the four characters that the double-quote branch of splitShellWords() unescapes, so
// `a$b` becomes `a\$b`. The surrounding quotes are left to the caller.
std::string escapeForDoubleQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace vemra
