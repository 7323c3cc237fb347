// Cutting command lines into words and quoting hostile names for the cutting and for a shell parser.
#include "system/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/HostileNames.h"
#include "support/TempDir.h"
#include "system/Error.h"

namespace vemra {
namespace {

using Words = std::vector<std::string>;

// Names a pupil's file, folder or program could carry, and a path through
// such folders; each must arrive as one argument.
Words hostileNames() {
    Words names = test::HostileNames::all();
    names.push_back("/home/pupil/my dir/first.pas");
    return names;
}

TEST(CutWords, FollowsTheCuttingRules) {
    struct Case {
        std::string text;
        Words words;
    } cases[] = {
        {"fpc first.pas", {"fpc", "first.pas"}},
        {"\"/home/pupil/my dir\"/run.sh", {"\"/home/pupil/my dir\"/run.sh"}},
        {"/usr/local/fpc/bin/fpc first.pas", {"/usr/local/fpc/bin/fpc", "first.pas"}},
        {"fpc my prog.pas", {"fpc", "my", "prog.pas"}},
        {"  a\tb\r\nc  ", {"a", "b", "c"}},
        {"\"my prog.pas\"", {"my prog.pas"}},
        {"'my prog.pas' x", {"my prog.pas", "x"}},
        {"\"a\" \"b\"", {"a", "b"}},
        {"x\"a b\"y", {"x\"a b\"y"}},
        {"'it''s'", {"it''s"}},
        {"'a \"b' c", {"a \"b", "c"}},
        {"\"a'b\" 'c\"d'", {"a'b", "c\"d"}},
        {"'\"' x", {"\"", "x"}},
        {"\"a b' c", {"\"a b' c"}},  // a run without its end reaches the end of the text
        {"\"a b\"'", {"\"a b\"'"}},  // first and last are different quotes: both stay
        {"\"\" '' \" '", {"\" '"}},  // empty after stripping: dropped
        {"\"", {}},
        {"x \" y", {"x", "\" y"}},
        {"", {}},
        {" \t\r\n", {}},
        {"./", {"./"}},
    };
    for (const auto& c : cases) EXPECT_EQ(cutWords(c.text), c.words) << "text: [" << c.text << "]";
}

TEST(QuoteWord, OrdinaryWordsStayAsTheyAre) {
    for (const std::string word : {"first.pas", "./first", "/opt/edit/upx", "$x;`y`|&<>", "", "ÿ-юникод"})
        EXPECT_EQ(quoteWord(word), word);
}

TEST(QuoteWord, HostileNamesReadBackAsOneWord) {
    for (const auto& name : hostileNames()) {
        const auto quoted = quoteWord(name);
        EXPECT_EQ(cutWords(quoted), Words{name}) << "[" << name << "] as [" << quoted << "]";
        EXPECT_EQ(cutWords("fpc " + quoted + "\t" + quoteWord("./" + name)), (Words{"fpc", name, "./" + name}))
            << "[" << name << "] among other words";
        const auto joined = joinWords({"/opt/my edit/upx", name, "", "first"});
        EXPECT_EQ(cutWords(joined), (Words{"/opt/my edit/upx", name, "first"})) << joined;
    }
}

// Every text up to two characters longer than a word covers every spelling
// that could read back as that word, so this finds, independently of the
// quoting, exactly which short words a command line can carry: anywhere (the
// spelling closes every quoted run) or only at its end.
TEST(QuoteWord, ThrowsExactlyForWordsNoCommandLineCanCarry) {
    const std::string alphabet = "a \"'\n";
    auto allTexts = [&](size_t maxLength) {
        std::vector<std::string> texts{""};
        for (size_t begin = 0, length = 1; length <= maxLength; ++length) {
            const size_t end = texts.size();
            for (size_t i = begin; i < end; ++i)
                for (const char c : alphabet) texts.push_back(texts[i] + c);
            begin = end;
        }
        return texts;
    };
    std::set<std::string> anywhere, atTheEnd;
    for (const auto& text : allTexts(7)) {
        const auto words = cutWords(text);
        if (words.size() != 1) continue;
        atTheEnd.insert(words.front());
        // Followed by another word, the text must still end its own word.
        if (cutWords(text + " b") == Words{words.front(), "b"}) anywhere.insert(words.front());
    }
    int impossible = 0, onlyAtTheEnd = 0;
    for (const auto& word : allTexts(5)) {
        if (word.empty()) continue;
        if (anywhere.count(word)) {
            EXPECT_EQ(cutWords(joinWords({word, "x y", word})), (Words{word, "x y", word})) << "[" << word << "]";
        } else {
            EXPECT_THROW(quoteWord(word), ProcessError) << "[" << word << "]";
            EXPECT_THROW(joinWords({word, "b"}), ProcessError) << "[" << word << "]";
        }
        if (atTheEnd.count(word)) {
            onlyAtTheEnd += !anywhere.count(word);
            EXPECT_EQ(cutWords(joinWords({"x y", word})), (Words{"x y", word})) << "[" << word << "]";
            EXPECT_EQ(cutWords(quoteLastWord(word)), Words{word}) << "[" << word << "]";
        } else {
            ++impossible;
            EXPECT_THROW(quoteLastWord(word), ProcessError) << "[" << word << "]";
        }
    }
    EXPECT_GT(impossible, 0);
    EXPECT_GT(onlyAtTheEnd, 0);

    for (const std::string word : {"both ' and \" q", "'x y' \"p q\"", "a b\"c d'e f"}) {
        try {
            quoteLastWord(word);
            FAIL() << "quoted the uncarriable word [" << word << "]";
        } catch (const ProcessError& e) {
            EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
        }
    }
    for (const std::string word : {"\"'", "it's \"x.pas", "a\"'b"}) {
        EXPECT_THROW(quoteWord(word), ProcessError) << word;
        EXPECT_EQ(cutWords(joinWords({"fpc", word})), (Words{"fpc", word}));
    }
}

// Runs `printf '%s\0' <quoted words>` through the system's POSIX shell in a
// scratch directory and returns the words the shell saw.
Words throughShell(const Words& words, const test::TempDir& dir) {
    std::string command = "cd " + shellQuote(dir.path().string()) + " && printf '%s\\0'";
    for (const auto& word : words) command += " " + shellQuote(word);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {"popen failed"};
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    Words seen;
    for (size_t start = 0, end; (end = out.find('\0', start)) != std::string::npos; start = end + 1)
        seen.push_back(out.substr(start, end - start));
    return seen;
}

TEST(ShellQuote, ShellReadsEveryWordLiterally) {
    EXPECT_EQ(shellQuote("fpc"), "fpc");
    EXPECT_EQ(shellQuote("/usr/local/fpc-3.2/bin/fpc"), "/usr/local/fpc-3.2/bin/fpc");
    EXPECT_EQ(shellQuote("a=b,c:d@e%f+g_h"), "a=b,c:d@e%f+g_h");
    EXPECT_EQ(shellQuote("my prog.pas"), "'my prog.pas'");
    EXPECT_EQ(shellQuote("it's"), "'it'\\''s'");
    EXPECT_EQ(shellQuote(""), "''");
    EXPECT_EQ(shellQuote("~pupil"), "'~pupil'");

    test::TempDir dir;
    Words words = hostileNames();
    words.insert(words.end(), {"", "fpc", "~", "!x", "a'b'c", "''", "\\'"});
    EXPECT_EQ(throughShell(words, dir), words);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the shell ran a command hidden in a name";
}

TEST(CommandLine, ShellLiteralsKeepEveryCharacter) {
    EXPECT_EQ(shellLiteral("first.pas"), "'first.pas'");
    EXPECT_EQ(shellLiteral("a b;touch PWNED;'$(id)'.pas"), "'a b;touch PWNED;'\\''$(id)'\\''.pas'");
}

}  // namespace
}  // namespace vemra
