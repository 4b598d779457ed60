#include "automation/engine/open_document.h"

#include "docx/package_parts.h"
#include "docx/main_document.h"
#include "docx/xml/namespaces.h"
#include "docx/package/package_writer.h"
#include "docx/package/write_access.h"
#include "docx/section_parts.h"
#include "automation/automation_error.h"
#include "automation/engine/part_serialise.h"
#include "automation/engine/story_replace.h"
#include "automation/engine/edit_settings.h"

namespace kestrane::engine {

using automation::AutomationError;

namespace {

[[noreturn]] void fail(docx::Reason reason) {
    throw AutomationError(std::string(docx::reason_text(reason)));
}

template <class T>
T take(docx::Expected<T> result) {
    if (!result) fail(result.reason());
    return std::move(*result);
}

void check(const docx::Expected<void>& result) {
    if (!result) fail(result.reason());
}

}  // namespace

namespace {

// Before the package is read, leftovers of an interrupted run beside it go.
const std::filesystem::path& prepared(const std::filesystem::path& path, Workspace& workspace) {
    workspace.clear_leftovers_beside(path);
    return path;
}

}  // namespace

OpenDocument::OpenDocument(const std::filesystem::path& path, std::shared_ptr<Workspace> workspace)
    : path_(path),
      workspace_(std::move(workspace)),
      package_(take(docx::Package::open(prepared(path, *workspace_), file_bytes_))) {
    // A document the user may not write is not worked on, since it could not be stored.
    check(docx::check_writable(path));
    main_name_ = take(main_part_name(package_));
    stream_ = workspace_->take_stream();
}

OpenDocument::~OpenDocument() {
    workspace_->give_back(std::move(stream_));
    workspace_->give_back(std::move(main_));
    for (auto& part : parts_) workspace_->give_back(std::move(part));
}

MainStream* OpenDocument::stream() {
    if (!stream_) return nullptr;
    MainStream& s = *stream_;
    if (!s.loaded) {
        check(package_.read(main_name_, s.bytes));
        s.loaded = true;
    }
    // Other encodings than UTF-8 go to the tree parser, which converts them.
    if (!docx::scannable(s.bytes)) return nullptr;
    if (!s.indexed) {
        check(s.index.build(s.bytes));
        s.indexed = true;
    }
    return s.index.positions_known() ? &s : nullptr;
}

OpenDocument::Part& OpenDocument::main_tree() {
    if (main_) return *main_;
    auto part = workspace_->take_part();
    part->name = main_name_;
    // Bytes already read (and perhaps changed) are parsed as they are, not read again.
    docx::Expected<void> loaded;
    if (stream_ && stream_->loaded) {
        part->changed = stream_->changed;
        loaded = part->xml.load_bytes(std::move(stream_->bytes), kEditParseOptions);
    } else {
        loaded = load_part(package_, main_name_, part->xml, kEditParseOptions);
    }
    workspace_->give_back(std::move(stream_));
    if (!loaded) {
        workspace_->give_back(std::move(part));
        fail(loaded.reason());
    }
    if (!docx::root_is_document(part->xml)) {
        workspace_->give_back(std::move(part));
        fail(docx::Reason::not_docx);
    }
    main_ = std::move(part);
    return *main_;
}

OpenDocument::Part& OpenDocument::load(const std::string& name) {
    if (name == main_name_) return main_tree();
    for (auto& part : parts_)
        if (part->name == name) return *part;
    auto part = workspace_->take_part();
    part->name = name;
    if (auto loaded = load_part(package_, name, part->xml, kEditParseOptions); !loaded) {
        workspace_->give_back(std::move(part));
        fail(loaded.reason());
    }
    parts_.push_back(std::move(part));
    return *parts_.back();
}

void OpenDocument::resolve_sections() {
    if (sections_resolved_) return;
    docx::FirstSectionParts sections;
    MainStream* s = stream();
    if (s && !s->index.sections().undecoded()) {
        const auto& found = s->index.sections();
        sections = take(docx::section_parts_by_id(package_, main_name_, found.header_id(), found.footer_id()));
    } else {
        sections = take(docx::first_section_parts(package_, main_name_, docx::body_of(main_tree().xml)));
    }
    header_name_ = sections.header;
    footer_name_ = sections.footer;
    sections_resolved_ = true;
}

const EditSettings& OpenDocument::settings() {
    if (!settings_) {
        std::string buffer = workspace_->take_buffer();
        auto read = edit_settings(package_, main_name_, buffer);
        workspace_->give_back(std::move(buffer));
        settings_ = take(std::move(read));
    }
    return *settings_;
}

RevisionMarks* OpenDocument::revisions() {
    if (settings().tracks() && !revisions_) revisions_.emplace(std::chrono::system_clock::now());
    return revisions_ ? &*revisions_ : nullptr;
}

void OpenDocument::refuse_if_locked() {
    if (settings().locked() && changed()) fail(docx::restriction_reason(settings().restriction));
}

void OpenDocument::replace_in_tree(Part& part, pugi::xml_node story, StorySearch& search,
                                   const ReplacementText& replacement) {
    if (!story) return;
    RevisionMarks* marks = revisions();
    if (marks && !part.ids_reserved) {
        marks->reserve_above(part.xml.root());
        part.ids_reserved = true;
    }
    if (replace_in_story(story, workspace_->reader(), search, replacement, marks) > 0) part.changed = true;
}

void OpenDocument::replace_in_body(StorySearch& search, const ReplacementText& replacement) {
    // Tracked changes are made in the tree, where the ids of the whole part are known.
    MainStream* s = revisions() ? nullptr : stream();
    if (s) {
        std::string out = workspace_->take_buffer();
        SpliceOutcome outcome = workspace_->splicer().replace(s->bytes, s->index, search, replacement, out);
        if (outcome == SpliceOutcome::changed) {
            s->bytes.swap(out);
            s->indexed = false;
            s->changed = true;
        }
        workspace_->give_back(std::move(out));
        if (outcome != SpliceOutcome::needs_tree) return;
    }
    Part& main = main_tree();
    replace_in_tree(main, docx::body_of(main.xml), search, replacement);
}

void OpenDocument::replace_all(Story story, StorySearch& search, const ReplacementText& replacement) {
    if (search.empty()) return;
    replace_story(story, search, replacement);
    // A document locked for editing is left as it was once a replacement would change it.
    refuse_if_locked();
}

void OpenDocument::replace_story(Story story, StorySearch& search, const ReplacementText& replacement) {
    if (story == Story::body) return replace_in_body(search, replacement);
    resolve_sections();
    const std::string& name = story == Story::header ? header_name_ : footer_name_;
    if (name.empty()) return;
    Part& part = load(name);
    // The main part named as a header or footer is searched in its body, as the body is.
    replace_in_tree(part, &part == main_.get() ? docx::body_of(part.xml) : part.xml.root(), search, replacement);
}

bool OpenDocument::changed() const {
    if ((stream_ && stream_->changed) || (main_ && main_->changed)) return true;
    for (const auto& part : parts_)
        if (part->changed) return true;
    return false;
}

std::shared_ptr<const docx::PendingReplacement> OpenDocument::save() {
    if (settings_) refuse_if_locked();
    std::vector<docx::ChangedPart> changed;
    const bool stream_changed = stream_ && stream_->changed;
    if (stream_changed) changed.push_back({main_name_, std::move(stream_->bytes)});
    auto add_tree = [&](Part* part) {
        if (!part || !part->changed) return;
        changed.push_back({part->name, workspace_->take_buffer()});
        serialise_part(part->xml.document(), changed.back().bytes);
    };
    add_tree(main_.get());
    for (const auto& part : parts_) add_tree(part.get());
    if (changed.empty()) return nullptr;
    // Through a symbolic link the document itself is stored, and the link stays a link.
    auto stored = workspace_->store().store(path_, file_bytes_, changed);
    std::size_t first = 0;
    if (stream_changed) stream_->bytes = std::move(changed[first++].bytes);
    for (std::size_t i = first; i < changed.size(); ++i) workspace_->give_back(std::move(changed[i].bytes));
    if (!stored) fail(stored.reason());
    if (stream_) stream_->changed = false;
    if (main_) main_->changed = false;
    for (auto& part : parts_) part->changed = false;
    return *stored;
}

}  // namespace kestrane::engine
