// Shared wording of system failures.
#include "system/Error.h"

#include <cstring>

namespace vemra {

std::string withReason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

}  // namespace vemra
