#pragma once
// A .docx document opened by the built-in engine: its package, and each XML part it
// works on parsed once and kept, changed in place, until the document is closed. A body
// search that a streaming scan of the main part shows to have no match needs no tree.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package.h"
#include "docx/story_text.h"
#include "docx/xml_part.h"
#include "replace/engine/folded_search.h"
#include "replace/engine/workspace.h"

namespace kestrane::engine {

enum class Story { body, header, footer };

class OpenDocument {
public:
    // Opens the package and finds its main document part; throws AutomationError with
    // the reader's reason. The parts are read when a search first needs them.
    OpenDocument(const std::filesystem::path& path, std::shared_ptr<Workspace> workspace);
    ~OpenDocument();

    // Replace-all over the story; nothing when the document has no such story (the
    // first section has no default header or footer). Throws AutomationError when the
    // story's part cannot be read.
    void replace_all(Story story, FoldedSearch& search, std::string_view replacement);

    bool changed() const;
    // Stores the changed parts into the document's file; throws AutomationError with
    // "文件无法写入" when that fails, the file then being as it was.
    void save();

private:
    using Part = LoadedPart;
    Part& main();
    Part& load(const std::string& name);
    bool body_may_match(FoldedSearch& search);
    void resolve_sections();

    std::filesystem::path path_;
    std::shared_ptr<Workspace> workspace_;
    // The package file as read (when small enough), which the package reads from and a
    // store copies unchanged entries from.
    std::string file_bytes_;
    docx::Package package_;
    std::string main_name_;
    bool holds_probe() const { return workspace_->probe_owner == this; }
    std::vector<std::unique_ptr<Part>> parts_;  // the main document part first, once parsed
    std::string header_name_, footer_name_;
    bool sections_resolved_ = false;
};

}  // namespace kestrane::engine
