// A language header that reaches into the editor's core beyond its index and
// run types: the layer check must refuse the document, never the shared values.
#pragma once

#include "editor/core/Document.h"
#include "editor/core/StyleRun.h"
#include "editor/core/Types.h"
#include "editor/pascal/Words.h"
