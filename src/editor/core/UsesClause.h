// Finding the `uses` clause that names a unit, for messages about the pupil's own units.
#pragma once

#include <optional>
#include <string_view>

#include "editor/core/LineSource.h"
#include "editor/core/Types.h"

namespace vemra::editor {

// Where `unit` is named in a `uses` clause of the text (ASCII case ignored,
// comments and strings skipped); when no clause names it, where the first
// `uses` keyword is; nullopt for a text without `uses`. The search ends at
// the first `begin`: every clause of a program or unit comes before it, and
// a long text is not read to its end.
std::optional<Position> findUsesOf(const LineSource& lines, std::string_view unit);

}  // namespace vemra::editor
