#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "common/any_length_path.h"
#include "docx/package/file_remove.h"

namespace kestrane::docx {

void remove_file(const std::filesystem::path& path) {
    if (path.native().size() < PATH_MAX) {
        ::unlink(path.c_str());
        return;
    }
    ParentDirectory parent;
    if (open_parent(AT_FDCWD, path.native(), parent)) ::unlinkat(parent.directory.get(), parent.name.c_str(), 0);
}

}  // namespace kestrane::docx
