#include "common/process_setup.h"

namespace kestrane {

// The C runtime on Windows reads its time zone once and keeps its own heap policy.
void prepare_process() {}

}  // namespace kestrane
