// The file behind the editor's text: old code pages shown in UTF-8, and changes others make on disk.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>

#include "system/CodePageGuess.h"
#include "system/FileStamp.h"
#include "system/TextFile.h"
#include "widgets/MainLoopSource.h"

namespace vemra::editor {
class Document;
}

namespace vemra::app {

class TForm1;

// The same conversion as the hidden reload commands: the lines, joined with
// LF, converted from "cp1251" or "cp866" to UTF-8 and cut into lines again.
Lines inUtf8(const Lines& lines, const char* codePage);

// Remembers, for the file the text was last read from or written to, what
// the file was then (identity, size, time with nanoseconds, a digest of its
// bytes), and looks again when the main window becomes active and before
// every save, the build commands' included:
//  - the file changed and the text has no edits since: the file is read
//    again, as one undo step, and the status bar says so;
//  - both changed: the user chooses between reading the file again (the
//    text goes to the recovery folder first) and writing over it, or cancels;
//  - the file is gone (deleted, renamed): the status bar says so, and a save
//    writes it anew.
// Each change is reported or asked about once. Saves of our own are
// recognised by their bytes when the file is next looked at.
//
// Files whose bytes are a Cyrillic code page (CP1251, CP866) rather than
// UTF-8 are shown converted, as one more undo step after the bytes as read;
// the first save then keeps those bytes in the recovery folder before UTF-8
// replaces them.
class DiskFile {
public:
    explicit DiskFile(TForm1& window);
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // Reads `name` for the editor: its lines exactly as stored. Remembers the
    // file's state and how its bytes read; a file that cannot be read throws
    // FileReadError and changes nothing.
    std::string read(const std::string& name);
    // The text just read is in the editor now, unedited. When its bytes are a
    // Cyrillic code page and `convert`, it is shown converted to UTF-8 (Undo
    // brings back the bytes as read) and the status bar says so.
    void shown(bool convert = true);
    // The main window became active: the file is looked at once the loop is
    // idle, never in the middle of a command (a build waiting for its terminal).
    void windowActivated();
    // Looks at the file now, as on activation. While a build command waits
    // for its terminal nothing is reloaded or asked: the look is put off
    // until waitEnded().
    void checkNow();
    // The build command's wait is over: a look put off meanwhile is taken
    // once the loop is idle (a change undone meanwhile is then no change).
    void waitEnded();

private:
    enum class State { Same, Changed, Gone };
    struct Look {
        State state = State::Same;
        FileStamp stamp;
        uint64_t hash = 0;
        std::string bytes;  // the file's bytes when Changed
    };
    enum class Answer { Reload, WriteOver, Cancel };
    // Deals with a change on disk: a text without edits is reloaded, else the
    // user is asked; returns what was done.
    Answer settle(const Look& l);

    void beforeSave(const std::string& path, editor::Document& doc);
    Look look();
    // Whether this change was reported or asked about already; marks it so.
    bool alreadyNoticed(const Look& l);
    bool edited() const;
    Answer ask();
    // Makes the text the file's new bytes as one undo step and says so.
    void reloadFrom(const Look& l);
    // Shows a note about the file in the status bar.
    void say(const std::string& note);
    // Starts watching `path`, which a save is about to write.
    void retarget(const std::string& path);
    // What the file's bytes are, and keeps them while they are an old code page.
    void remember(const std::string& path, const std::string& bytes, const FileStamp& stamp);

    static constexpr uint64_t kNeverClean = UINT64_MAX;

    TForm1& window_;
    // The file as the editor last knew it: read, reloaded or seen holding a save of ours.
    struct Known {
        std::string path;  // empty: no file to watch
        FileStamp stamp;
        uint64_t hash = 0;
        uint64_t cleanVersion = kNeverClean;  // the text's version when it matched the file
    } known_;
    // A save's bytes, until the file is seen holding them.
    struct Written {
        std::string path;
        uint64_t hash = 0;
        uint64_t version = 0;
    };
    std::optional<Written> written_;
    // The change already reported or asked about.
    struct Noticed {
        FileStamp stamp;
        uint64_t hash = 0;
        bool operator==(const Noticed&) const = default;
    };
    std::optional<Noticed> noticed_;
    // Bytes in an old code page, kept until the first save has copied them away.
    struct Original {
        std::string path;
        std::string bytes;
        TextEncoding encoding = TextEncoding::Unknown;
    };
    std::optional<Original> original_;
    bool asking_ = false;
    bool afterWait_ = false;  // a look was put off while a build waited
    std::string note_;        // the last note shown
    widgets::MainLoopSource idle_;
};

}  // namespace vemra::app
