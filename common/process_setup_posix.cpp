#include "common/process_setup.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrane {

void prepare_process() {
#if defined(__GLIBC__)
    // The third argument keeps any TZ the user has set.
    setenv("TZ", ":/etc/localtime", 0);
    // Do not give the heap's top back below 64 MiB, and serve blocks up to 16 MiB from the
    // heap instead of fresh mappings. Other C libraries keep their own policy.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
}

}  // namespace kestrane
