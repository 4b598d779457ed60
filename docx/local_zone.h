#pragma once
// Opening an archive converts the DOS time of every entry to local time (libzip calls
// mktime for each). Without TZ set, the GNU C library looks at /etc/localtime again on
// every such call, a file-system call per archive entry that costs more than reading
// the entry names themselves.
namespace kestrane::docx {

// When TZ is unset, names the system zone explicitly, ":/etc/localtime", which selects
// the very same zone but is read once. Call before opening many archives, while no other
// thread reads the environment. Idempotent; does nothing elsewhere than glibc.
void read_local_zone_once();

}  // namespace kestrane::docx
