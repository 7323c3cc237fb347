// The one look at the file on disk that every save makes before it writes.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "editor/core/Document.h"

namespace vemra::running {

// Thrown by the check when the user chose not to save after all: the save,
// and any build that was to follow it, stops without a message.
class SaveCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "save cancelled"; }
};

// Runs before a save writes `text` to `path`. It may ask the user, reload the
// text from disk, keep copies, or throw SaveCancelled (or an Error that stops
// the save with its message).
using BeforeSave = std::function<void(const std::string& path, editor::Document& text)>;

// Installs the check, returning the one it replaces (none: saves just write).
BeforeSave setBeforeSave(BeforeSave check);

// Called by SAVE_LIN before it writes.
void checkBeforeSave(const std::string& path, editor::Document& text);

}  // namespace vemra::running
