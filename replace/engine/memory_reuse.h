#pragma once
// Asks the C library to keep memory freed by one document for the next one. Every part of
// every document is inflated, parsed, serialised and compressed in buffers of similar
// size; returned to the system after each document, the same memory would be faulted in
// again for the next, which costs more than the work itself.
namespace kestrane::engine {

// Idempotent. Blocks up to a few MiB stay in the heap; larger ones still go back.
void keep_freed_memory_for_reuse();

}  // namespace kestrane::engine
