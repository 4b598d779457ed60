#pragma once
// Thrown through an action by the window's state once the window has been asked to
// close: the action ends at its next call on the window, between two documents. It is
// no std::exception, so that no action's own error handling takes it for a failure.
namespace kestrane {

struct ActionStopped {};

}  // namespace kestrane
