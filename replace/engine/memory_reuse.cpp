#include "replace/engine/memory_reuse.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrane::engine {

void keep_freed_memory_for_reuse() {
#if defined(__GLIBC__)
    // Do not give the heap's top back below 64 MiB, and serve blocks up to 16 MiB from the
    // heap instead of fresh mappings. Other C libraries keep their own policy.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
}

}  // namespace kestrane::engine
