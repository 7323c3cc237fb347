// Replacing a search's matches in the document or in a column block: all of them as one undo step, or one at a time within the block.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/core/ColumnBlock.h"
#include "editor/core/Document.h"
#include "editor/core/LineSource.h"
#include "editor/core/TextSearch.h"

namespace vemra::editor {

// Replaces every match by `with` (see TextSearch::replacementFor) and returns
// how many were replaced. Within a block only matches wholly inside its
// bytes on each line count. All replacements are one undo step; a line
// without a match is left untouched.
int64_t replaceAll(Document& doc, const TextSearch& search, std::string_view with,
                   const std::optional<ColumnBlock>& within = std::nullopt);

// Whether match `m` on `text`, line `line` of the document, lies wholly inside the block.
bool insideBlock(const ColumnBlock& block, Line line, std::string_view text, LineMatch m);

// The matches on `text`, a line of the block, that lie wholly inside the
// block's bytes there, in `out` (cleared first).
void matchesInBlock(const TextSearch& search, std::string_view text, const ColumnBlock& block, std::vector<LineMatch>& out);

// The first match inside the block that begins at or after `from`, line by
// line down the block; none once the block has no more (no going round).
std::optional<DocumentMatch> nextInBlock(const LineSource& lines, const TextSearch& search, const ColumnBlock& block,
                                         Position from);

}  // namespace vemra::editor
