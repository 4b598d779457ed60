#include "automation/native_doc/native_document.h"

#include "worddoc/doc_edit.h"
#include "worddoc/doc_protection.h"
#include "worddoc/story_compare.h"
#include "docx/package/whole_file.h"
#include "docx/package/write_access.h"

namespace kestrane::native_doc {

using automation::AutomationError;
using automation::Story;

namespace {

constexpr const char* kTooLarge = "文档过大，暂不支持";
// Larger .doc files are not read into memory.
constexpr std::size_t kLargestDocument = std::size_t(256) << 20;

[[noreturn]] void refuse(docx::Reason reason) { throw AutomationError(std::string(docx::reason_text(reason))); }

// A header or footer part of the first section: only its own text, as the first section
// has none before it to take one from; none when the part is empty.
DocStory part(const worddoc::DocCharacters& doc, std::size_t index) {
    if (doc.header_parts.size() <= index + 1) return {};
    const std::uint32_t start = doc.header_start();
    return DocStory(doc.characters, start + doc.header_parts[index], start + doc.header_parts[index + 1]);
}

}  // namespace

NativeDocument::NativeDocument(std::filesystem::path path, worddoc::DocReader& reader) : path_(std::move(path)) {
    if (auto writable = docx::check_writable(path_); !writable) refuse(writable.reason());
    switch (docx::read_whole_file(path_, bytes_, kLargestDocument)) {
        case docx::WholeFile::read: break;
        case docx::WholeFile::too_large: throw AutomationError(kTooLarge);
        case docx::WholeFile::cannot_open: refuse(docx::Reason::cannot_open);
    }
    auto stories = reader.read_stories(bytes_, true);
    if (!stories) refuse(stories.reason());
    original_ = std::move(*stories);
    // The characters of what was just read, kept by the same walk.
    auto characters = reader.read_characters();
    if (!characters) refuse(characters.reason());
    header_ = part(*characters, worddoc::kFirstOddHeader);
    footer_ = part(*characters, worddoc::kFirstOddFooter);
    body_ = DocStory(std::move(characters->characters), characters->body_length);
    // The targets must read as the reader read them before anything is matched in them:
    // they do when the characters came from the stories' own walk; in a damaged file two
    // walks can disagree, and a hit the reader shows would be missed.
    model_agrees_ = characters->from_text_walk ||
                    (body_.paragraphs() == original_.body &&
                     (header_.empty() || header_.paragraphs() == original_.headers[worddoc::kFirstOddHeader]) &&
                     (footer_.empty() || footer_.paragraphs() == original_.headers[worddoc::kFirstOddFooter]));
}

DocStory* NativeDocument::target(Story story) {
    switch (story) {
        case Story::body: return &body_;
        case Story::header: return header_.empty() ? nullptr : &header_;
        case Story::footer: return footer_.empty() ? nullptr : &footer_;
    }
    return nullptr;
}

void NativeDocument::replace_all(Story story, automation::StorySearch& search,
                                 const automation::ReplacementText& replacement) {
    if (DocStory* story_of = target(story)) changed_ = story_of->replace_all(search, replacement) || changed_;
    // A document that restricts its editing is left as it was once a call would change it;
    // no other backend may take it either.
    if (changed_) refuse_if_restricted();
}

void NativeDocument::refuse_if_restricted() const {
    if (auto refused = worddoc::refused_change(original_.restriction)) refuse(*refused);
}

std::shared_ptr<const docx::PendingReplacement> NativeDocument::save(const DocEditor& editor, docx::GroupCommit& commit,
                                                                    worddoc::DocReader& reader) {
    if (!changed_) return nullptr;
    refuse_if_restricted();
    if (!model_agrees_) throw NativeRefusal(kNativeAltered);
    std::vector<worddoc::TextEdit> edits;
    // In the order of the positions: the body, then the header story's parts.
    body_.edits(edits);
    header_.edits(edits);
    footer_.edits(edits);
    if (edits.empty()) return nullptr;
    // The built-in editor takes the streams the reader read at open, when it still has them.
    const auto streams = editor ? std::nullopt : reader.streams_of(bytes_);
    auto edited = editor ? editor(bytes_, edits)
                  : streams ? worddoc::edit_document(bytes_, streams->word_document, streams->table, edits)
                            : worddoc::edit_document(bytes_, edits);
    if (!edited) throw NativeRefusal(std::string(docx::reason_text(edited.reason())));
    // What the file must read: the original's stories with the targets as changed (the
    // original's taken over, as nothing reads them once the document is saved).
    std::vector<std::string> body, header, footer;
    if (body_.changed()) body = body_.paragraphs(&original_.body);
    if (header_.changed()) header = header_.paragraphs(&original_.headers[worddoc::kFirstOddHeader]);
    if (footer_.changed()) footer = footer_.paragraphs(&original_.headers[worddoc::kFirstOddFooter]);
    worddoc::DocStories expected = std::move(original_);
    if (body_.changed()) expected.body = std::move(body);
    if (header_.changed()) expected.headers[worddoc::kFirstOddHeader] = std::move(header);
    if (footer_.changed()) expected.headers[worddoc::kFirstOddFooter] = std::move(footer);
    auto stored = reader.read_stories(*edited);
    if (!stored || !worddoc::same_stories(expected, *stored)) throw NativeRefusal(kNativeAltered);
    auto queued = commit.replace(path_, *edited);
    if (!queued) refuse(queued.reason());
    return std::move(*queued);
}

}  // namespace kestrane::native_doc
