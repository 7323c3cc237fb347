// The compiler's messages about a checked text, read from fpc's output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// One error or warning fpc reported at a place in a file.
struct CompilerMessage {
    enum class Kind { Error, Warning };  // fatal errors count as errors

    Kind kind = Kind::Error;
    int line = 0;    // 1-based, as fpc counts
    int column = 0;  // 1-based byte in the line (a tab is one); 0 when fpc gave none
    // The text after the kind, without fpc's message number, Latin
    // look-alikes inside Russian words written in Cyrillic.
    std::string text;
    int number = 0;  // fpc's message number (5000: identifier not found), 0 when it gave none
    // The file the message is about: the pupil's file for the checked text
    // (its name alone when it has no folder, empty when it has no name), or
    // the path of another file, such as a unit in the pupil's folder.
    std::string file;
    bool inCheckedText = false;  // true when it is about the checked text itself

    friend bool operator==(const CompilerMessage&, const CompilerMessage&) = default;
};

// How the paths fpc prints lead back to the pupil's files. The check copies
// the text to `checkedCopy` and lets fpc see the pupil's folder through
// `folderLink`, a link in the scratch folder; fpc names those paths, or the
// bare file name, in its messages.
struct CompilerFileMap {
    std::string checkedCopy;  // absolute path of the copy fpc compiled
    std::string pupilFile;    // what CompilerMessage::file says for it
    std::string folderLink;   // absolute path of the link to the pupil's folder; empty for none
    std::string pupilFolder;  // the folder that link points to
};

// Reads fpc's output in the form `-vrq` gives ("<file>:<line>:<col>: error:
// (<number>) <text>"), one message a line. Lines that are not messages about
// a place (banners, progress, "Compilation aborted"), notes and hints, and
// the closing count of a module's errors are left out.
// `checkedText` is the text fpc read as `files.checkedCopy`: where fpc names
// a forbidden character by the first byte of a UTF-8 character (a Russian
// letter typed into a name), the message shows the whole character from that
// place instead, with a hint the pupil can act on. Every text is valid UTF-8,
// broken bytes replaced visibly.
std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const CompilerFileMap& files,
                                                 std::string_view checkedText = {});
// The same where the checked text is not at hand: `lineOf(n)` gives its line
// n (1-based) without the break, empty past its end. It is asked only for the
// few lines a message needs.
std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const CompilerFileMap& files,
                                                 const std::function<std::string(int line)>& lineOf);
// Line n (1-based) of the file `path`, without its break; empty past its end
// or when the file cannot be read.
std::string lineOfFile(const std::string& path, int line);

// The hint added to a forbidden character that is a Russian letter.
inline constexpr const char* kRussianLetterHint = "русские буквы нельзя использовать в именах, проверьте раскладку клавиатуры";

}  // namespace vemra
