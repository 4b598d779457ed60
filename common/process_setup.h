#pragma once
// Process-wide settings made once at the start of main, before any thread starts.
namespace kestrane {

// The most descriptors the table is grown for at the start (POSIX).
inline constexpr unsigned long kDescriptorRoom = 16384;

// On POSIX systems it grows the table of file descriptors to what the process may open (up
// to kDescriptorRoom), so that it never grows while the workers run: each growth makes every
// thread that opens a file wait (process_setup_posix.cpp).
// With the GNU C library, also:
// - names the system time zone once (TZ=":/etc/localtime" when TZ is unset): libzip calls
//   mktime for every entry of every archive, and without TZ the C library reads the zone
//   file again each time;
// - keeps memory freed by one document for the next: every part of every document is
//   inflated, parsed, serialised and compressed in buffers of similar size, and memory
//   returned to the system after each document would be faulted in again for the next;
// - grows the heaps in large steps, so that workers starting at once do not wait on each
//   other's changes of the process's mappings.
// On Windows it does nothing.
void prepare_process();

}  // namespace kestrane
