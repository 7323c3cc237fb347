// Copies of a pupil's text that the program is about to drop, kept where a teacher can find them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra {

// The program closes and replaces text without asking. So that nothing typed
// is lost that way, the text goes to a folder of its own first:
// $XDG_DATA_HOME/vemra/recovered/, by default ~/.local/share/vemra/recovered/.
// The folder is the user's alone (0700), each copy readable by the user only
// (0600), named by local time and the file's name, and only the newest
// kRecoveryCopiesKept copies stay.
inline constexpr size_t kRecoveryCopiesKept = 50;

// The folder, from the environment; empty when neither XDG_DATA_HOME (an
// absolute path) nor a home folder is known.
std::string recoveryFolder();

// Whether `text` (lines, each followed by LF, as a save writes them) says
// something that the file `fileName` does not already hold: a missing or
// unreadable file holds nothing; line breaks of other kinds count as the same.
// A text of blanks and breaks only is never worth a copy.
bool differsFromFile(const std::string& fileName, std::string_view text);

// Writes `text` as a new copy for `fileName` (which may be empty: no name
// yet) when differsFromFile, then removes the oldest copies beyond the limit.
// Returns the copy's path, or empty when nothing needed keeping. Throws Error
// with the system's reason when the copy cannot be written; callers that are
// closing must catch it, since a lost copy must never keep the program open.
std::string keepRecoveryCopy(const std::string& fileName, std::string_view text);

// The part of a copy's name taken from the file's name: its last path part,
// with no leading "." or "-", so the copy is neither hidden nor read as an
// option by a shell command; "без_имени.pas" for a text without a file.
std::string recoveryName(const std::string& fileName);

}  // namespace vemra
