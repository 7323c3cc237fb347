// A header of the compile-and-run layer that reaches for the windows: the layer check must refuse it.
#pragma once

#include "editor/core/Document.h"
#include "widgets/Form.h"
