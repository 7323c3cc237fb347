// INI files: sections of key=value lines, read whole and written back keeping what the file held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/TextFile.h"

namespace vemra {

// Reading follows common INI practice: section and key names match without
// regard to ASCII case; blanks around names, "=" and values are ignored; lines
// starting with ";" or "#" are comments; blank lines are skipped; the first of
// duplicate keys wins. Writing changes only the line of the key written (or
// adds one), so comments, order and every other key survive untouched.
class IniFile {
public:
    // Reads the file when it exists; a missing file starts empty. Other read
    // failures (no permission, a directory) throw FileReadError.
    explicit IniFile(std::string path);
    // Parses text directly; such an object has no file to update.
    static IniFile fromText(std::string_view text);

    const std::string& path() const { return path_; }

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, const std::string& def) const;
    // A 32-bit signed whole number in decimal; anything else (or an overflow) yields def.
    int32_t readInteger(std::string_view section, std::string_view key, int32_t def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);

    // The file's text as it would be written: with the byte-order mark it had,
    // if any, and its own line breaks (CR LF when its first break was CR LF).
    std::string text() const;
    // Writes the file back through a safe save, so a failure (a full disk)
    // leaves the old file whole. Throws FileCreateError or FileWriteError.
    void updateFile() const;

    // The whole-number rule of readInteger, for anyone who reads such text.
    static std::optional<int32_t> parseInt32(std::string_view text);

private:
    IniFile() = default;
    // Takes the text's byte-order mark, line breaks and lines.
    void parse(std::string_view text);

    struct Location {
        size_t sectionLine;  // index of the "[name]" line
        size_t endLine;      // one past the section's last non-blank line
    };
    std::optional<Location> findSection(std::string_view section) const;
    std::optional<size_t> findKeyLine(const Location& loc, std::string_view key) const;

    static constexpr const char* kBom = "\xEF\xBB\xBF";
    std::string path_;
    Lines lines_;
    bool bom_ = false;   // the text started with a byte-order mark, which a rewrite keeps
    bool crlf_ = false;  // the text's first line break was CR LF, which a rewrite keeps
};

}  // namespace vemra
