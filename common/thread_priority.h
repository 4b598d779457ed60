#pragma once
// Background work that may wait for everything else the program does (removing replaced
// files): its threads take the least share of the processor, so that while the workers
// keep every core busy it runs in what they leave, and at once when they leave a core idle.
namespace kestrane {

// Lowers the calling thread's scheduling priority to the least; other threads keep theirs.
void lower_this_thread_priority();

}  // namespace kestrane
