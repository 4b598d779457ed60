#pragma once
// A .docx document opened by the built-in engine: its package, and each part it works on
// read once and kept, changed in place, until the document is closed. The main part stays
// bytes with the index of one streaming scan as long as it can: a body replacement then
// rewrites only the paragraphs with a match. Headers and footers, which are small, and a
// main part that cannot be streamed, are parsed into trees.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/bound_stories.h"
#include "docx/package/package.h"
#include "docx/story_text.h"
#include "docx/xml/xml_part.h"
#include "automation/find_codes/replacement_text.h"
#include "automation/engine/edit_settings.h"
#include "automation/engine/revision_marks.h"
#include "automation/find_codes/story_search.h"
#include "automation/engine/workspace.h"

namespace kestrane::engine {

using namespace automation;  // the matching rules every backend shares

using Story = automation::Story;

class OpenDocument {
public:
    // Opens the package and finds its main document part; throws AutomationError with
    // the reader's reason, or "文档为只读" when the user may not write the document. The
    // parts are read when a search first needs them.
    OpenDocument(const std::filesystem::path& path, std::shared_ptr<Workspace> workspace);
    ~OpenDocument();

    // Replace-all over the story; nothing when the document has no such story (the
    // first section has no default header or footer). When the document's settings
    // track changes, or enforce their tracking, each replacement is recorded as a
    // revision. Throws AutomationError when the story's part or the settings cannot be
    // read, and with the restriction's reason when the document is locked for editing
    // (read-only, comments or forms only) and the replacement changed it: the document
    // must then be closed without its changes.
    void replace_all(Story story, StorySearch& search, const ReplacementText& replacement);

    bool changed() const;
    // Stores the changed parts into the document's file; throws AutomationError with the
    // reason when that fails ("文件无法写入", or what of the file could not be kept), the
    // file then being as it was. Through a group commit the file is written but not yet
    // in place: the replacement returned tells when it is.
    std::shared_ptr<const docx::PendingReplacement> save();

private:
    using Part = LoadedPart;
    // The main part's bytes with their index, or null once its tree has taken over or
    // when it cannot be streamed.
    MainStream* stream();
    Part& main_tree();
    Part& load(const std::string& name);
    void replace_in_body(StorySearch& search, const ReplacementText& replacement);
    void replace_in_tree(Part& part, pugi::xml_node story, StorySearch& search, const ReplacementText& replacement);
    void replace_story(Story story, StorySearch& search, const ReplacementText& replacement);
    void resolve_sections();
    // The settings part's say on editing, read once.
    const EditSettings& settings();
    // The marks to record changes with, or null when the document does not track them.
    RevisionMarks* revisions();
    // Throws the restriction's reason when the document is locked and has been changed.
    void refuse_if_locked();

    std::filesystem::path path_;
    std::shared_ptr<Workspace> workspace_;
    // The package file as read (when small enough), which the package reads from and a
    // store copies unchanged entries from.
    std::string file_bytes_;
    docx::Package package_;
    std::string main_name_;
    std::unique_ptr<MainStream> stream_;  // null once the main part is a tree
    std::unique_ptr<Part> main_;          // the main part's tree, once needed
    std::vector<std::unique_ptr<Part>> parts_;  // headers and footers, once parsed
    std::string header_name_, footer_name_;
    bool sections_resolved_ = false;
    std::optional<EditSettings> settings_;    // once read
    std::optional<RevisionMarks> revisions_;  // set when the document tracks changes
};

}  // namespace kestrane::engine
