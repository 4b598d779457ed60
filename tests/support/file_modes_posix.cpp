#include <unistd.h>

#include "support/file_modes.h"

namespace kestrane::test {

bool file_modes_bind() { return ::geteuid() != 0; }

}  // namespace kestrane::test
