#include "discovery/walk.h"

#include "discovery/base_directory.h"
#include "discovery/directory_listing.h"
#include "discovery/path_forms.h"

namespace kestrane {

namespace fs = std::filesystem;

namespace {

struct Walker {
    const native_string* keyword;
    DocumentList documents;

    void walk(const native_string& directory) {
        std::vector<native_string> subdirectories;
        auto take_file = [&](native_view name) {
            if (!is_document_name(name)) return;
            if (keyword && name.find(*keyword) == native_view::npos) return;
            documents.push_back(directory, name);
        };
        // A directory that cannot be listed (missing, not a directory, no access) gives nothing.
        if (!list_directory(directory, take_file, subdirectories)) return;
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
    const native_string& walk = walk_path.native();
    return fs::path(display_text<NativeForm>(walk, base_directory(walk, working_directory.native())));
}

}  // namespace kestrane
