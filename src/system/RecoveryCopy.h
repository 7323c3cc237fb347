// Copies of a pupil's text that the program is about to drop, kept where a teacher can find them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vemra {

// The program closes and replaces text without asking, and a crash or a power
// cut can end it at any moment. So that nothing typed is lost, the text goes
// to a folder of its own: $XDG_DATA_HOME/vemra/recovered/, by default
// ~/.local/share/vemra/recovered/. The folder is the user's alone (0700), each
// copy readable by the user only (0600), named by local time and the file's
// name, and only the newest kRecoveryCopiesKept copies stay.
inline constexpr size_t kRecoveryCopiesKept = 50;
// The original bytes of files shown converted from an old code page are kept
// beside the copies, named "<time>_<name>.<code page>-original". A teacher
// looks for them weeks later, and a run of typing must not push them out, so
// they are counted apart and many more stay.
inline constexpr size_t kOriginalCopiesKept = 1000;
inline constexpr std::string_view kOriginalCopyEnding = "-original";

// The folder, from the environment; empty when neither XDG_DATA_HOME (an
// absolute path) nor a home folder is known.
std::string recoveryFolder();

// Where copies go when the data folder takes none (unwritable, full, no home):
// $XDG_RUNTIME_DIR/vemra-recovered when that is set, else
// /tmp/vemra-recovered-<uid>.
std::string fallbackRecoveryFolder();

// Runs `write` with the recovery folder made ready for copies (created with
// mode 0700, a folder of the user's own and no link, closed to others), and
// when that folder cannot be made ready or `write` fails in it (a full disk,
// a quota, a file system gone read-only, an I/O error), with the fallback
// folder made ready the same way. Returns what `write` returns; throws Error
// with the reasons of both when neither takes it.
std::string inRecoveryFolder(const std::function<std::string(const std::string& folder)>& write);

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

// Writes `text` as a new copy named for `fileName` with `ending` after the
// name, whatever the file holds, then removes the oldest copies beyond the
// limits. Returns the copy's path; throws Error as keepRecoveryCopy.
std::string writeNewCopy(const std::string& fileName, std::string_view text, std::string_view ending = {});

// A new copy's path in `folder` for `fileName`: "<local time>_<name><ending>".
std::string newRecoveryCopyPath(const std::string& folder, const std::string& fileName, std::string_view ending = {});

// Puts `text` at `path` in one step: written to a temporary file beside it
// (0600, created new, never through a link) and renamed over it, so the path
// always holds either the old copy or the whole new one. Throws Error.
void replaceRecoveryCopy(const std::string& path, std::string_view text);

// Removes copies in `folder` beyond the newest kRecoveryCopiesKept, oldest
// (by modification time) first, and kept originals beyond the newest
// kOriginalCopiesKept. Only files named as copies are counted or removed, and
// `keep` (the copy just written) never is.
void removeOldCopies(const std::string& folder, const std::string& keep);

// The newest copy for `fileName` worth offering at start-up: one named for
// that file (or for a text without a name when `fileName` is empty), in the
// recovery folder or the fallback folder, newer than the file, holding text
// the file does not, and not offered before. Empty when there is none.
std::string copyToOffer(const std::string& fileName);
// Remembers that `copy` was offered, so it is never offered again.
void markOffered(const std::string& copy);

// Whether a file name is that of a copy: "YYYY-MM-DD_HH-MM-SS.UUUUUU_<name>".
bool isRecoveryCopyName(std::string_view name);
// Whether it is that of a kept original: a copy's name ending in kOriginalCopyEnding.
bool isOriginalCopyName(std::string_view name);

// The part of a copy's name taken from the file's name: its last path part,
// with no leading "." or "-", so the copy is neither hidden nor read as an
// option by a shell command; "без_имени.pas" for a text without a file. A
// name too long to fit beside the time stamp in one path part (255 bytes)
// is shortened before its extension, on a character boundary; `ending`
// follows the name and is counted in.
std::string recoveryName(const std::string& fileName, std::string_view ending = {});

}  // namespace vemra
