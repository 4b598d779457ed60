#include "docx/local_zone.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

namespace kestrane::docx {

void read_local_zone_once() {
#if defined(__GLIBC__)
    // The third argument keeps any TZ the user has set.
    setenv("TZ", ":/etc/localtime", 0);
#endif
}

}  // namespace kestrane::docx
