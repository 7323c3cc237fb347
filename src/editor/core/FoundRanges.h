// The byte ranges a search found, as the view highlights them.
#pragma once

#include <vector>

#include "editor/core/Types.h"

namespace vemra::editor {

struct FoundRange { Line line; Byte begin; Byte end; };
using FoundRanges = std::vector<FoundRange>;

}  // namespace vemra::editor
