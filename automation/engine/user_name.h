#pragma once
// The name of the user the program runs as, for the author of tracked changes.
#include <string>

namespace kestrane::engine {

// The login name as UTF-8; empty when the system gives none.
std::string system_user_name();

}  // namespace kestrane::engine
