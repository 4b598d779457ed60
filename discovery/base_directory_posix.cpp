#include "discovery/base_directory.h"

namespace kestrane {

native_string base_directory(const native_string&, const native_string& working_directory) {
    return working_directory;
}

}  // namespace kestrane
