#include "replace/engine/open_document.h"

#include "docx/main_document.h"
#include "docx/namespaces.h"
#include "docx/package_writer.h"
#include "docx/section_parts.h"
#include "replace/automation/automation_error.h"
#include "replace/engine/part_serialise.h"
#include "replace/engine/story_replace.h"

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

// The root element of the part's story: w:body of the main part, w:hdr or w:ftr.
pugi::xml_node story_root(const docx::XmlPart& xml, bool main) {
    return main ? docx::body_of(xml) : xml.root();
}

}  // namespace

OpenDocument::OpenDocument(const std::filesystem::path& path, std::shared_ptr<Workspace> workspace)
    : path_(path), workspace_(std::move(workspace)), package_(take(docx::Package::open(path, file_bytes_))) {
    main_name_ = take(package_.main_part_name());
}

OpenDocument::~OpenDocument() {
    for (auto& part : parts_) workspace_->give_back(std::move(part));
    if (holds_probe()) workspace_->probe_owner = nullptr;
}

OpenDocument::Part& OpenDocument::main() {
    if (!parts_.empty()) return *parts_.front();
    auto part = workspace_->take_part();
    part->name = main_name_;
    // Bytes the probe has already inflated are parsed as they are, not read again.
    auto loaded = holds_probe() ? part->xml.load_bytes(std::move(workspace_->probe_bytes()), kEditParseOptions)
                                : part->xml.load(package_, main_name_, kEditParseOptions);
    if (holds_probe()) workspace_->probe_owner = nullptr;
    if (!loaded) {
        workspace_->give_back(std::move(part));
        fail(loaded.reason());
    }
    docx::NamespaceScope scope;
    scope.enter(part->xml.root());
    docx::QName root = scope.name(part->xml.root());
    if (root.ns != docx::Ns::w || root.local != "document") {
        workspace_->give_back(std::move(part));
        fail(docx::Reason::not_docx);
    }
    parts_.push_back(std::move(part));
    return *parts_.front();
}

bool OpenDocument::body_may_match(FoldedSearch& search) {
    if (!parts_.empty()) return true;
    std::string& bytes = workspace_->probe_bytes();
    if (!holds_probe()) {
        workspace_->probe_owner = nullptr;
        check(package_.read(main_name_, bytes));
        workspace_->probe_owner = this;
    }
    // Other encodings than UTF-8 go to the tree parser, which converts them.
    if (!docx::scannable(bytes)) return true;
    return take(workspace_->probe().has_match(bytes, search));
}

OpenDocument::Part& OpenDocument::load(const std::string& name) {
    main();  // first in parts_
    for (auto& part : parts_)
        if (part->name == name) return *part;
    auto part = workspace_->take_part();
    part->name = name;
    if (auto loaded = part->xml.load(package_, name, kEditParseOptions); !loaded) {
        workspace_->give_back(std::move(part));
        fail(loaded.reason());
    }
    parts_.push_back(std::move(part));
    return *parts_.back();
}

void OpenDocument::resolve_sections() {
    if (sections_resolved_) return;
    pugi::xml_node body = docx::body_of(main().xml);
    docx::FirstSectionParts sections = take(docx::first_section_parts(package_, main_name_, body));
    header_name_ = sections.header;
    footer_name_ = sections.footer;
    sections_resolved_ = true;
}

void OpenDocument::replace_all(Story story, FoldedSearch& search, std::string_view replacement) {
    if (search.empty()) return;
    if (story == Story::body && !body_may_match(search)) return;
    Part* part = &main();
    if (story != Story::body) {
        resolve_sections();
        const std::string& name = story == Story::header ? header_name_ : footer_name_;
        if (name.empty()) return;
        part = &load(name);
    }
    pugi::xml_node root = story_root(part->xml, part == &main());
    if (!root) return;
    if (replace_in_story(root, workspace_->reader(), search, replacement) > 0) part->changed = true;
}

bool OpenDocument::changed() const {
    for (const auto& part : parts_)
        if (part->changed) return true;
    return false;
}

void OpenDocument::save() {
    std::vector<docx::ChangedPart> changed;
    for (const auto& part : parts_) {
        if (!part->changed) continue;
        changed.push_back({part->name, workspace_->take_buffer()});
        serialise_part(part->xml.document(), changed.back().bytes);
    }
    if (changed.empty()) return;
    // Through a symbolic link the document itself is stored, and the link stays a link.
    std::error_code ec;
    std::filesystem::path target = path_;
    if (std::filesystem::is_symlink(path_, ec)) target = std::filesystem::canonical(path_, ec);
    auto stored = ec ? docx::Expected<void>(docx::Reason::cannot_write)
                     : workspace_->store().store(target, file_bytes_, changed);
    for (auto& part : changed) workspace_->give_back(std::move(part.bytes));
    check(stored);
    for (auto& part : parts_) part->changed = false;
}

}  // namespace kestrane::engine
