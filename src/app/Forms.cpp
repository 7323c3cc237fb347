// The window set's lifetime: the windows go in reverse order of creation.
#include "app/Forms.h"

#include "app/Unit1.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"

namespace vemra::app {

// Members go in reverse order of declaration, which is the creation order.
Forms::Forms() = default;
Forms::~Forms() = default;

}  // namespace vemra::app
