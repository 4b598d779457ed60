#include "support/file_modes.h"

namespace kestrane::test {

bool file_modes_bind() { return false; }

}  // namespace kestrane::test
