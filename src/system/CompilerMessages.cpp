// Reading fpc's "-vrq" messages and leading their paths back to the pupil's files.
#include "system/CompilerMessages.h"

#include <filesystem>
#include <optional>

#include "system/LookalikeLetters.h"
#include "system/Paths.h"
#include "system/TextFile.h"
#include "system/ValidUtf8.h"

namespace vemra {

namespace {

// fpc's "There were N errors compiling module, stopping": a count, not a
// place, and the window shows its own count.
constexpr int kErrorCountMessage = 10026;
// fpc's "Illegal character "'<byte>'" ($<hex>)": it names one byte only.
constexpr int kIllegalCharacterMessage = 2002;

struct Head {
    std::size_t fileEnd = 0;
    int line = 0;
    int column = 0;
    std::string_view kind;
    std::size_t textStart = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at `at` into `value`; false when there is none or it
// is too long to be a line number.
bool readNumber(std::string_view s, std::size_t& at, int& value) {
    const std::size_t begin = at;
    value = 0;
    while (at < s.size() && isDigit(s[at]) && at - begin < 9) value = value * 10 + (s[at++] - '0');
    return at > begin && (at == s.size() || !isDigit(s[at]));
}

bool readLiteral(std::string_view s, std::size_t& at, std::string_view literal) {
    if (s.substr(at, literal.size()) != literal) return false;
    at += literal.size();
    return true;
}

// Matches ":<line>[:<col>]: <kind>: " at `colon`.
std::optional<Head> headAt(std::string_view s, std::size_t colon) {
    Head head;
    head.fileEnd = colon;
    std::size_t at = colon + 1;
    if (!readNumber(s, at, head.line)) return std::nullopt;
    if (at < s.size() && s[at] == ':' && at + 1 < s.size() && isDigit(s[at + 1])) {
        ++at;
        if (!readNumber(s, at, head.column)) return std::nullopt;
    }
    if (!readLiteral(s, at, ": ")) return std::nullopt;
    for (std::string_view kind : {"error", "fatal", "warning", "note", "hint"}) {
        std::size_t after = at;
        if (readLiteral(s, after, kind) && readLiteral(s, after, ": ")) {
            head.kind = kind;
            head.textStart = after;
            return head;
        }
    }
    return std::nullopt;
}

// The first place in the line that reads as a message head. File names fpc
// prints here are its own or the scratch folder's, never the pupil's folder
// name, so a ':' inside one is no real worry; the first match is taken.
std::optional<Head> findHead(std::string_view line) {
    for (std::size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1))
        if (colon > 0)
            if (auto head = headAt(line, colon)) return head;
    return std::nullopt;
}

std::string normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void placeFile(const std::string& printed, const CompilerFileMap& files, CompilerMessage& message) {
    const std::string path = normal(printed);
    const bool bare = path.find('/') == std::string::npos;
    if (path == normal(files.checkedCopy) || (bare && path == baseName(files.checkedCopy))) {
        message.file = files.pupilFile;
        message.inCheckedText = true;
        return;
    }
    if (!files.folderLink.empty()) {
        const std::string link = normal(files.folderLink) + "/";
        if (path.compare(0, link.size(), link) == 0) {
            message.file = files.pupilFolder + "/" + path.substr(link.size());
            return;
        }
    }
    if (bare && !files.pupilFolder.empty() && fileExists(files.pupilFolder + "/" + path)) {
        message.file = files.pupilFolder + "/" + path;
        return;
    }
    message.file = path;
}

// The bytes of line `line` (1-based) of `text`, without its break.
std::string_view lineOf(std::string_view text, int line) {
    if (line < 1) return {};
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
    std::string_view found = text.substr(start, text.find('\n', start) - start);
    if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
    return found;
}

// A letter of the Russian alphabet (and the rest of the Cyrillic block),
// U+0400 to U+04FF, as its two UTF-8 bytes.
bool isCyrillic(std::string_view character) {
    return character.size() == 2 && static_cast<unsigned char>(character[0]) >= 0xD0 &&
           static_cast<unsigned char>(character[0]) <= 0xD3;
}

// fpc reads the text byte by byte, so a Cyrillic letter in a name is reported
// as the lone first byte of its UTF-8 form, which no screen can show: the
// quoted byte and its code become the whole character from the pupil's line.
void explainForbiddenCharacter(CompilerMessage& message, const std::function<std::string(int)>& lineOfChecked) {
    if (message.number != kIllegalCharacterMessage || !message.inCheckedText || message.column <= 0) return;
    const std::string whole = lineOfChecked(message.line);
    const std::string_view line = whole;
    const auto at = static_cast<std::size_t>(message.column - 1);
    if (at >= line.size()) return;
    const std::size_t length = utf8CharLength(line, at);
    if (length < 2) return;
    const std::string_view character = line.substr(at, length);
    const auto open = message.text.find("\"'");
    const auto close = open == std::string::npos ? open : message.text.find("'\"", open + 2);
    if (close == std::string::npos) return;
    std::size_t end = close + 2;
    if (message.text.compare(end, 3, " ($") == 0) {
        const auto paren = message.text.find(')', end);
        if (paren != std::string::npos) end = paren + 1;
    }
    std::string text = message.text.substr(0, open) + "\"" + std::string(character) + "\"" + message.text.substr(end);
    if (isCyrillic(character)) text += std::string(": ") + kRussianLetterHint;
    message.text = std::move(text);
}

}  // namespace

std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const CompilerFileMap& files,
                                                 std::string_view checkedText) {
    return parseCompilerOutput(output, files, [checkedText](int line) { return std::string(lineOf(checkedText, line)); });
}

std::string lineOfFile(const std::string& path, int line) {
    try {
        return std::string(lineOf(readFileBytes(path), line));
    } catch (const std::exception&) {
        return {};  // a copy that cannot be read quotes no line
    }
}

std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const CompilerFileMap& files,
                                                 const std::function<std::string(int line)>& lineOfChecked) {
    std::vector<CompilerMessage> messages;
    std::size_t start = 0;
    while (start < output.size()) {
        auto end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto head = findHead(line);
        if (!head || head->kind == "note" || head->kind == "hint") continue;
        CompilerMessage message;
        message.kind = head->kind == "warning" ? CompilerMessage::Kind::Warning : CompilerMessage::Kind::Error;
        message.line = head->line;
        message.column = head->column;
        std::string_view text = line.substr(head->textStart);
        if (text.size() > 2 && text[0] == '(') {
            std::size_t at = 1;
            int number = 0;
            if (readNumber(text, at, number) && readLiteral(text, at, ") ")) {
                message.number = number;
                text.remove_prefix(at);
            }
        }
        if (message.number == kErrorCountMessage) continue;
        message.text = withCyrillicLookalikes(text);
        placeFile(std::string(line.substr(0, head->fileEnd)), files, message);
        explainForbiddenCharacter(message, lineOfChecked);
        message.text = validUtf8(message.text);
        messages.push_back(std::move(message));
    }
    return messages;
}

}  // namespace vemra
