#pragma once
// An action of the window: plain C++ against the window's state, run on a thread of its
// own. However it fails, the window stays usable: a window asked to close ends it quietly
// between two documents (ActionStopped), any other failure goes to standard error.
#include <exception>
#include <functional>
#include <iostream>

#include "app/action_stopped.h"

namespace kestrane {

class WindowState;

using Action = std::function<void(WindowState&)>;

inline void run_action(const Action& action, WindowState& state) {
    try {
        action(state);
    } catch (const ActionStopped&) {
        // The window is closing; the action ended between two documents.
    } catch (const std::exception& failure) {
        std::cerr << "kestrane: " << failure.what() << '\n';
    } catch (...) {
        std::cerr << "kestrane: unknown failure\n";
    }
}

}  // namespace kestrane
