#include "discovery/walk.h"

#include "discovery/base_directory.h"
#include "discovery/directory_listing.h"
#include "discovery/path_forms.h"

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// Directories are held open down to this depth, each subdirectory opened relative to its
// parent; below it a directory is opened relative to the deepest one held and closed once
// listed, so that a tree of any depth needs no more descriptors than this.
constexpr std::size_t kHeldLevels = 64;

struct Walker {
    const native_string* keyword;
    DocumentList documents;
    struct Held {
        OpenDirectory directory;
        std::size_t text_length;  // of its walk text
    };
    std::vector<Held> held;

    void walk(OpenDirectory directory, const native_string& text) {
        std::vector<native_string> subdirectories;
        auto take_file = [&](native_view name) {
            if (!is_document_name(name)) return;
            if (keyword && name.find(*keyword) == native_view::npos) return;
            documents.push_back(text, name);
        };
        // A directory that cannot be listed (missing, not a directory, no access) gives nothing.
        if (!directory.list(take_file, subdirectories) || subdirectories.empty()) return;
        const bool keep = held.size() < kHeldLevels;
        if (keep) held.push_back({std::move(directory), text.size()});
        else directory = OpenDirectory();
        for (const native_string& name : subdirectories) {
            native_string child = subdirectory_walk_text<NativeForm>(text, name);
            // The child's path below the deepest directory held: its walk text past that one's.
            const Held& anchor = held.back();
            std::size_t from = anchor.text_length;
            while (from < child.size() && NativeForm::is_separator(child[from])) ++from;
            OpenDirectory opened = OpenDirectory::open_below(anchor.directory, child.substr(from));
            if (opened.is_open()) walk(std::move(opened), child);
        }
        if (keep) held.pop_back();
    }
};

}  // namespace

DocumentList walk_documents(const fs::path& start_text, const native_string* keyword) {
    Walker walker{keyword, {}, {}};
    if (!start_text.empty()) walker.walk(OpenDirectory::open_start(start_text.native()), start_text.native());
    return std::move(walker.documents);
}

fs::path display_path(const fs::path& walk_path, const fs::path& working_directory) {
    const native_string& walk = walk_path.native();
    return fs::path(display_text<NativeForm>(walk, base_directory(walk, working_directory.native())));
}

}  // namespace kestrane
