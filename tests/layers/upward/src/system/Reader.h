// A system header that reaches up into the editor: the layer check must refuse it.
#pragma once

#include <string>

#include "editor/core/Types.h"
