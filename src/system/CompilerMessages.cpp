// Reading fpc's "-vrq" messages and leading their paths back to the pupil's files.
#include "system/CompilerMessages.h"

#include <filesystem>
#include <optional>

#include "system/LookalikeLetters.h"
#include "system/Paths.h"

namespace vemra {

namespace {

// fpc's "There were N errors compiling module, stopping": a count, not a
// place, and the window shows its own count.
constexpr int kErrorCountMessage = 10026;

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

}  // namespace

std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const CompilerFileMap& files) {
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
        messages.push_back(std::move(message));
    }
    return messages;
}

}  // namespace vemra
