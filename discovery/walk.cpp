#include "discovery/walk.h"

#include <system_error>

#include "discovery/path_forms.h"

namespace kestrane {

namespace fs = std::filesystem;
using native_string = fs::path::string_type;

namespace {

struct Walker {
    const native_string* keyword;
    DocumentList documents;

    void walk(const native_string& directory) {
        std::error_code ec;
        fs::directory_iterator it(fs::path(directory), ec);
        if (ec) return;  // missing, not a directory, or no access: contributes nothing
        std::vector<native_string> subdirectories;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const fs::directory_entry& entry = *it;
            std::error_code kind_ec;
            if (entry.is_directory(kind_ec)) {
                if (!entry.is_symlink(kind_ec)) subdirectories.push_back(entry.path().filename().native());
                continue;
            }
            native_string name = entry.path().filename().native();
            if (!is_document_name(name)) continue;
            if (keyword && name.find(*keyword) == native_string::npos) continue;
            documents.emplace_back(file_walk_path<NativeForm>(directory, name));
        }
        for (const native_string& name : subdirectories)
            walk(subdirectory_walk_text<NativeForm>(directory, name));
    }
};

}  // namespace

DocumentList walk_documents(const fs::path& start_text, const native_string* keyword) {
    Walker walker{keyword, {}};
    if (!start_text.empty()) walker.walk(start_text.native());
    return std::move(walker.documents);
}

fs::path display_path(const fs::path& walk_path, const fs::path& working_directory) {
    return fs::path(display_text<NativeForm>(walk_path.native(), working_directory.native()));
}

}  // namespace kestrane
