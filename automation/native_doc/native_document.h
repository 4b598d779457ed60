#pragma once
// A .doc opened by the native backend: its bytes, the stories the reader reads from it,
// and the target stories as the calls so far changed them. Saving turns the changes into
// edits of the original's characters, has the editor write them as Word's fast save does
// (worddoc/doc_edit.h), reads the result back and compares every story with what the
// replacement must give before the new file takes the original's place.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "automation/bound_stories.h"
#include "automation/native_doc/doc_story.h"
#include "docx/package/group_commit.h"
#include "worddoc/doc_reader.h"

namespace kestrane::native_doc {

// The editor the backend writes with: a stand-in in the tests; empty for worddoc::edit_document,
// which is then given the streams the reader read at open.
using DocEditor =
    std::function<docx::Expected<std::string>(std::string_view file, const std::vector<worddoc::TextEdit>& edits)>;

// A refusal of the native path alone: what it cannot edit, or an edit that would not read
// back as the replacement must give. Another backend may still take the document.
class NativeRefusal : public automation::AutomationError {
public:
    using AutomationError::AutomationError;
};

// The reason when what the editor wrote does not read back as the replacement must give.
inline constexpr const char* kNativeAltered = "直接修改会改动文档其他内容";

class NativeDocument {
public:
    // Reads the document with reader (whose buffers serve one document after another);
    // throws AutomationError with the reader's reason (encrypted, Word 6/95, not a Word
    // document, damaged) or the file's (read-only, cannot open).
    NativeDocument(std::filesystem::path path, worddoc::DocReader& reader);

    const std::filesystem::path& path() const { return path_; }
    // One replace-all over the target, when the document has it; throws AutomationError
    // when it changes a document that restricts its editing (worddoc/doc_protection.h).
    void replace_all(automation::Story story, automation::StorySearch& search,
                     const automation::ReplacementText& replacement);
    bool changed() const { return changed_; }
    // Writes the changes in the original's place; on any failure the original stays byte
    // for byte as it was. Throws NativeRefusal where another backend may do better,
    // AutomationError where none would (the file store's reasons). The new file is read
    // back with reader, then written beside the original and queued in commit (which
    // flushes it, or not, and renames it over the original); the replacement still to
    // finish is given, none when nothing changed. Made once: what was read from the
    // original goes into the check.
    std::shared_ptr<const docx::PendingReplacement> save(const DocEditor& editor, docx::GroupCommit& commit,
                                                         worddoc::DocReader& reader);

private:
    DocStory* target(automation::Story story);
    // Throws AutomationError with the reason when the document restricts its editing.
    void refuse_if_restricted() const;

    std::filesystem::path path_;
    std::string bytes_;
    worddoc::DocStories original_;
    DocStory body_, header_, footer_;
    bool changed_ = false;
    bool model_agrees_ = true;  // the targets' characters read as the reader read them
};

}  // namespace kestrane::native_doc
