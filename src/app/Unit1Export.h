// Writing the exported HTML page: the save step of "Экспорт в html", kept apart so its failures can be tried alone.
#pragma once

#include <string>
#include <string_view>

namespace vemra::app {

// Writes the page through the same safe save as documents, so a failure
// leaves no partial file behind. Returns false on any failure, whose
// message (with the system's reason) goes to `reason` when given.
bool saveHtmlPage(const std::string& path, std::string_view page, std::string* reason = nullptr);

}  // namespace vemra::app
