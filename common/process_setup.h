#pragma once
// Process-wide settings made once at the start of main, before any thread starts.
namespace kestrane {

// With the GNU C library:
// - names the system time zone once (TZ=":/etc/localtime" when TZ is unset): libzip calls
//   mktime for every entry of every archive, and without TZ the C library reads the zone
//   file again each time;
// - keeps memory freed by one document for the next: every part of every document is
//   inflated, parsed, serialised and compressed in buffers of similar size, and memory
//   returned to the system after each document would be faulted in again for the next.
// Elsewhere it does nothing.
void prepare_process();

}  // namespace kestrane
