#include "support/file_state.h"

#include "support/temp_dir.h"

namespace kestrane::test {

FileState file_state(const std::filesystem::path& path) {
    std::error_code ec;
    return {read_file(path), std::filesystem::last_write_time(path, ec)};
}

std::ostream& operator<<(std::ostream& out, const FileState& state) {
    return out << state.bytes.size() << " bytes, written at "
               << state.written.time_since_epoch().count();
}

}  // namespace kestrane::test
