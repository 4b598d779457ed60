#include "automation/engine/edit_settings.h"

#include "docx/package_parts.h"
#include "docx/xml/namespaces.h"
#include "docx/xml/xml_part.h"

namespace kestrane::engine {

namespace {

using docx::EditRestriction;

constexpr std::string_view kSettingsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
constexpr std::string_view kStrictSettingsType = "http://purl.oclc.org/ooxml/officeDocument/relationships/settings";

// An on/off property: on unless its w:val says otherwise.
bool is_on(std::string_view value) { return value != "false" && value != "0" && value != "off"; }

// An on/off attribute that must be given to be on ("true" in strict documents).
bool given_on(std::string_view value) { return value == "1" || value == "true" || value == "on"; }

EditRestriction restriction_named(std::string_view edit) {
    if (edit == "readOnly") return EditRestriction::read_only;
    if (edit == "comments") return EditRestriction::comments;
    if (edit == "forms") return EditRestriction::forms;
    if (edit == "trackedChanges") return EditRestriction::tracked_changes;
    return EditRestriction::none;
}

}  // namespace

docx::Expected<EditSettings> edit_settings(const docx::Package& package, std::string_view main_part,
                                           std::string& buffer) {
    auto relationships = docx::relationships(package, main_part);
    if (!relationships) return relationships.reason();
    std::string name;
    for (const auto& rel : *relationships)
        if (rel.type == kSettingsType || rel.type == kStrictSettingsType) name = rel.target;
    EditSettings settings;
    if (name.empty()) return settings;
    if (!package.has_part(name)) return docx::Reason::damaged;
    if (auto read = package.read(name, buffer); !read) return read.reason();
    // Most settings mention neither: no parse then.
    if (buffer.find("trackRevisions") == std::string::npos && buffer.find("documentProtection") == std::string::npos)
        return settings;

    docx::XmlPart part;
    if (auto loaded = part.load_bytes(std::move(buffer)); !loaded) return loaded.reason();
    docx::NamespaceScope scope;
    pugi::xml_node root = part.root();
    scope.enter(root);
    const docx::QName root_name = scope.name(root);
    if (root_name.ns != docx::Ns::w || root_name.local != "settings") return settings;
    bool protection_seen = false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::size_t mark = scope.enter(child);
        const docx::QName q = scope.name(child);
        if (q.ns == docx::Ns::w && q.local == "trackRevisions" && is_on(scope.attribute(child, docx::Ns::w, "val")))
            settings.track_revisions = true;
        // The first w:documentProtection is the one the word processor takes.
        if (q.ns == docx::Ns::w && q.local == "documentProtection" && !protection_seen) {
            protection_seen = true;
            if (given_on(scope.attribute(child, docx::Ns::w, "enforcement")))
                settings.restriction = restriction_named(scope.attribute(child, docx::Ns::w, "edit"));
        }
        scope.leave(mark);
    }
    return settings;
}

}  // namespace kestrane::engine
