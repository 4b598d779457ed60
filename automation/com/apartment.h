#pragma once
// COM on the calling thread: joined once, to a single-threaded apartment when the thread
// is in none yet, and left when the thread ends.
namespace kestrane::automation::com {

// Throws AutomationError when COM cannot be started on this thread.
void join_apartment();

}  // namespace kestrane::automation::com
