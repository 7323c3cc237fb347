// Replacing every match of a search in the document, or in a column block, as one undo step.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/core/ColumnBlock.h"
#include "editor/core/Document.h"
#include "editor/core/TextSearch.h"

namespace vemra::editor {

// Replaces every match by `with` (see TextSearch::replacementFor) and returns
// how many were replaced. Within a block only matches wholly inside its
// bytes on each line count. All replacements are one undo step; a line
// without a match is left untouched.
int64_t replaceAll(Document& doc, const TextSearch& search, std::string_view with,
                   const std::optional<ColumnBlock>& within = std::nullopt);

}  // namespace vemra::editor
