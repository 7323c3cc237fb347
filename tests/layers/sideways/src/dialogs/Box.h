// A dialog header that reaches into the editor widget: the layer check must refuse it.
#pragma once

#include "editor/view/EditorView.h"
#include "widgets/Form.h"
