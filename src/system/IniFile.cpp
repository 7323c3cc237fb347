// INI reading and writing on the file's own lines, so a rewrite loses nothing.
#include "system/IniFile.h"

#include <cerrno>
#include <charconv>
#include <sys/stat.h>

#include "system/Error.h"
#include "system/SafeSave.h"

namespace vemra {
namespace {

// Holds an INI text as a list of lines and parses them again on each lookup, so no separate table
// of keys has to stay in step with the text. Loading fills the lines and the two format flags, and
// text() joins them back for updateFile(). Reads and writes both go through findSection() and then
// findKeyLine(), so a write lands on the very line a read would use. Writes change memory only
// until updateFile() is called.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; bytes of UTF-8 letters outside ASCII must match exactly,
        // whatever the locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

// The name of a "[name]" line, or nothing when the line is no section header.
std::optional<std::string_view> sectionName(std::string_view line) {
    const auto t = trim(line);
    // The closing bracket must end the trimmed line, so "[a] ; note" is no header, while "[]" is a
    // section with an empty name.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
    return trim(t.substr(1, t.size() - 2));
}

// Both views point into the line that was parsed, so they must not be used after that line
// changes.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> keyValue(std::string_view line) {
    const auto t = trim(line);
    if (t.empty() || isComment(t)) return std::nullopt;
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c".
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto key = trim(t.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, trim(t.substr(eq + 1))};
}

bool firstBreakIsCrLf(std::string_view text) {
    const size_t at = text.find_first_of("\r\n");
    // A lone CR as the first break does not count as CR LF, even at the very end, where substr()
    // yields one character.
    return at != std::string_view::npos && text.substr(at, 2) == "\r\n";
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    struct stat st {};
    // Only a missing file ends here; other stat failures go on to the read, which reports them.
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return;
    parse(readFileBytes(path_));
}

IniFile IniFile::fromText(std::string_view text) {
    IniFile ini;
    ini.parse(text);
    return ini;
}

void IniFile::parse(std::string_view text) {
    // Editors on other systems may have put a byte-order mark before the first section.
    bom_ = text.starts_with(kBom);
    if (bom_) text.remove_prefix(3);
    // Must look at the raw text, because lines_ holds the lines without their breaks.
    crlf_ = firstBreakIsCrLf(text);
    lines_ = splitLines(text);
}

std::string IniFile::text() const {
    std::string out = bom_ ? std::string(kBom) : std::string();
    for (const auto& l : lines_) {
        out += l;
        out += crlf_ ? "\r\n" : "\n";
    }
    return out;
}

std::optional<IniFile::Location> IniFile::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        // The first section of a repeated name is the one used for both reading and writing.
        if (!name || !equalsIgnoreCase(*name, trim(section))) continue;
        size_t end = i + 1;
        for (size_t j = i + 1; j < lines_.size() && !sectionName(lines_[j]); ++j) {
            // Trailing blank lines stay outside the section: for "[a]", "x=1", "", "[b]" the end
            // is 2, so a new key goes in right after "x=1".
            if (!trim(lines_[j]).empty()) end = j + 1;
        }
        return Location{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::findKeyLine(const Location& loc, std::string_view key) const {
    for (size_t j = loc.sectionLine + 1; j < loc.endLine; ++j) {
        const auto kv = keyValue(lines_[j]);
        if (kv && equalsIgnoreCase(kv->key, trim(key))) return j;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    const auto loc = findSection(section);
    if (!loc) return std::nullopt;
    const auto line = findKeyLine(*loc, key);
    if (!line) return std::nullopt;
    // findKeyLine() returns only lines that keyValue() accepts, so the dereference holds.
    return std::string(keyValue(lines_[*line])->value);
}

std::string IniFile::readString(std::string_view section, std::string_view key, const std::string& def) const {
    return find(section, key).value_or(def);
}

std::optional<int32_t> IniFile::parseInt32(std::string_view text) {
    text = trim(text);
    // from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12x", and ec reports overflow, as for
    // "2147483648".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t def) const {
    const auto text = find(section, key);
    if (!text) return def;
    return parseInt32(*text).value_or(def);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(trim(key)) + "=" + std::string(value);
    const auto loc = findSection(section);
    if (!loc) {
        // A blank line keeps sections apart, as people write them by hand.
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(trim(section)) + "]");
        lines_.push_back(std::move(line));
        return;
    }
    if (const auto at = findKeyLine(*loc, key)) {
        // The whole line is replaced, so indentation and blanks around "=" are not kept.
        lines_[*at] = std::move(line);
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(loc->endLine), std::move(line));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::updateFile() const { saveFileSafely(path_, text()); }

}  // namespace vemra
