// The stretches of text a search found, shown with a background of their own.
#pragma once

#include <vector>

#include "editor/core/Types.h"

namespace vemra::editor {

// Bytes [begin, end) of one line.
struct FoundRange {
    Line line;
    Byte begin;
    Byte end;
};
// Sorted by line, then by begin.
using FoundRanges = std::vector<FoundRange>;

}  // namespace vemra::editor
