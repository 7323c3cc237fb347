// Reading the current file, converting old code pages, and looking for changes made to it by others.
#include "app/DiskFile.h"

#include "app/Unit1.h"
#include "running/BuildRoutines.h"
#include "running/SaveCheck.h"
#include "editor/core/Document.h"
#include "system/CodePage.h"
#include "system/Error.h"
#include "system/OriginalCopy.h"
#include "system/RecoveryCopy.h"
#include "widgets/QuestionBox.h"

namespace vemra::app {
namespace {

constexpr const char* kChangedQuestion =
    "Файл изменён на диске. Загрузить его заново (ваши правки сохранятся в папке восстановления) или записать поверх?";
constexpr const char* kReloadAnswer = "Загрузить заново";
constexpr const char* kWriteOverAnswer = "Записать поверх";
constexpr const char* kReloadedNote = "Файл изменён на диске и загружен заново; «Отменить» вернёт прежний текст";
constexpr const char* kGoneNote = "Файла больше нет на диске (удалён или переименован); сохранение создаст его заново";

const char* converterName(TextEncoding e) { return e == TextEncoding::Cp866 ? "cp866" : "cp1251"; }

bool isOldCodePage(TextEncoding e) { return e == TextEncoding::Cp1251 || e == TextEncoding::Cp866; }

std::string convertedNote(TextEncoding e) {
    return std::string("Файл в кодировке ") + encodingName(e) + " показан в UTF-8; сохранение запишет UTF-8";
}

}  // namespace

Lines inUtf8(const Lines& lines, const char* codePage) {
    return splitLines(convertEncoding(joinLinesLf(lines), codePage, "utf8"));
}

DiskFile::DiskFile(TForm1& window) : window_(window) {
    running::setBeforeSave([this](const std::string& path, editor::Document& doc) { beforeSave(path, doc); });
}

DiskFile::~DiskFile() { running::setBeforeSave(nullptr); }

void DiskFile::remember(const std::string& path, const std::string& bytes, const FileStamp& stamp) {
    known_ = Known{path, stamp, contentHash(bytes), kNeverClean};
    written_.reset();
    noticed_.reset();
    const TextEncoding encoding = guessEncoding(bytes);
    if (isOldCodePage(encoding)) original_ = Original{path, bytes, encoding};
    else original_.reset();
}

std::string DiskFile::read(const std::string& name) {
    // Stamped before reading: a change made while we read moves the stamp
    // later, and the digest of what we read then tells whether the text differs.
    const FileStamp stamp = FileStamp::of(name);
    std::string bytes = readFileBytes(name);
    remember(name, bytes, stamp);
    return bytes;
}

void DiskFile::shown(bool convert) {
    editor::Document& doc = window_.SynEdit1().lines();
    known_.cleanVersion = doc.version();
    if (!convert || !original_ || original_->path != known_.path) {
        // A note about the file shown before must not stay with this one.
        if (!note_.empty() && window_.StatusBar1().simpleText() == note_) say("");
        return;
    }
    Lines asRead;
    for (int64_t i = 0; i < doc.lineCount(); ++i) asRead.emplace_back(doc.lineText(editor::Line(i)));
    doc.replaceAll(inUtf8(asRead, converterName(original_->encoding)), editor::ChangeState::Modified, known_.path);
    say(convertedNote(original_->encoding));
}

void DiskFile::say(const std::string& note) {
    window_.setStatusText(note);
    note_ = note;
}

void DiskFile::windowActivated() {
    idle_.startIdle(G_PRIORITY_DEFAULT_IDLE, [this] { checkNow(); });
}

void DiskFile::waitEnded() {
    if (!afterWait_) return;
    afterWait_ = false;
    idle_.startIdle(G_PRIORITY_DEFAULT_IDLE, [this] { checkNow(); });
}

DiskFile::Look DiskFile::look() {
    const FileStamp now = FileStamp::of(known_.path);
    if (!now.exists) return {known_.stamp.exists ? State::Gone : State::Same, now, 0, {}};
    // Large files are read again only when their stamp moved; small ones every
    // time, since a rewrite within the same time stamp keeps the stamp.
    if (now == known_.stamp && now.size > kSmallFile) return {State::Same, now, known_.hash, {}};
    std::string bytes;
    try {
        bytes = readFileBytes(known_.path);
    } catch (const Error&) {
        return {State::Same, now, known_.hash, {}};  // nothing we could show instead
    }
    const uint64_t hash = contentHash(bytes);
    if (written_ && written_->path == known_.path && written_->hash == hash) {
        // Our own save, now on disk.
        known_ = Known{known_.path, now, hash, written_->version};
        written_.reset();
        return {State::Same, now, hash, {}};
    }
    if (hash == known_.hash) {
        known_.stamp = now;  // touched or written back the same: nothing to tell
        return {State::Same, now, hash, {}};
    }
    return {State::Changed, now, hash, std::move(bytes)};
}

bool DiskFile::alreadyNoticed(const Look& l) {
    const Noticed n{l.stamp, l.hash};
    if (noticed_ == n) return true;
    noticed_ = n;
    return false;
}

bool DiskFile::edited() const { return window_.SynEdit1().lines().version() != known_.cleanVersion; }

DiskFile::Answer DiskFile::ask() {
    asking_ = true;
    int answer = -1;
    try {
        answer = widgets::askQuestion(window_.window(), kChangedQuestion, {kReloadAnswer, kWriteOverAnswer});
    } catch (...) {
        asking_ = false;
        throw;
    }
    asking_ = false;
    if (answer == 0) return Answer::Reload;
    if (answer == 1) return Answer::WriteOver;
    return Answer::Cancel;
}

void DiskFile::reloadFrom(const Look& l) {
    editor::Document& doc = window_.SynEdit1().lines();
    const std::string path = known_.path;
    remember(path, l.bytes, l.stamp);
    if (original_) {
        doc.replaceAll(inUtf8(splitLines(l.bytes), converterName(original_->encoding)), editor::ChangeState::Modified, path);
        say(std::string(kReloadedNote) + ". " + convertedNote(original_->encoding));
        return;
    }
    doc.replaceAllText(l.bytes, editor::ChangeState::Unchanged, path);
    known_.cleanVersion = doc.version();
    say(kReloadedNote);
}

void DiskFile::checkNow() {
    // The build reads the file it saved; a reload or a question now would
    // change the text under it and take input the window refuses while it waits.
    if (window_.waiting()) {
        afterWait_ = true;
        return;
    }
    const Session& S = window_.session();
    // Not while we ask already, and not for a text that now belongs to
    // another name (a save under a new name, an Undo of an open).
    if (asking_ || known_.path.empty() || known_.path != S.FULLFILENAME) return;
    const Look l = look();
    if (l.state == State::Same || alreadyNoticed(l)) return;
    if (l.state == State::Gone) return say(kGoneNote);
    if (settle(l) == Answer::WriteOver) running::SAVE_LIN(window_.session(), window_.SynEdit1().lines());
}

DiskFile::Answer DiskFile::settle(const Look& l) {
    if (!edited()) {
        reloadFrom(l);
        return Answer::Reload;
    }
    const Answer answer = ask();
    if (answer == Answer::Reload) {
        // The pupil's text is kept before anything replaces it; if it cannot
        // be, nothing is replaced.
        keepRecoveryCopy(known_.path, window_.SynEdit1().lines().text());
        reloadFrom(l);
    }
    return answer;
}

void DiskFile::retarget(const std::string& path) {
    const FileStamp stamp = FileStamp::of(path);
    uint64_t hash = 0;
    if (stamp.exists) {
        try {
            hash = contentHash(readFileBytes(path));
        } catch (const Error&) {}
    }
    known_ = Known{path, stamp, hash, kNeverClean};
    noticed_.reset();
}

void DiskFile::beforeSave(const std::string& path, editor::Document& doc) {
    if (path.empty()) return;  // the save fails with the system's own reason
    if (path != known_.path) {
        // A save under a new name: the user chose to write that file.
        retarget(path);
    } else {
        const Look l = look();
        if (l.state == State::Changed && !alreadyNoticed(l) && settle(l) == Answer::Cancel) throw running::SaveCancelled();
    }
    // The bytes of an old code page are kept before UTF-8 replaces them.
    if (original_ && original_->path == path) {
        std::string tag = converterName(original_->encoding);
        keepOriginalCopy(path, original_->bytes, tag);
        original_.reset();
    }
    written_ = Written{path, contentHash(doc.text()), doc.version()};
}

}  // namespace vemra::app
