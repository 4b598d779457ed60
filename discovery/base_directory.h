#pragma once
// The directory that a relative walk text is taken against.
#include "discovery/directory_listing.h"

namespace kestrane {

// The working directory; on Windows, for a text that names another drive without a root
// ("D:docs"), that drive's own current directory, as the system resolves it.
native_string base_directory(const native_string& walk_text, const native_string& working_directory);

}  // namespace kestrane
