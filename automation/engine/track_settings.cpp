#include "automation/engine/track_settings.h"

#include "docx/package_parts.h"
#include "docx/xml/namespaces.h"
#include "docx/xml/xml_part.h"

namespace kestrane::engine {

namespace {

constexpr std::string_view kSettingsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
constexpr std::string_view kStrictSettingsType = "http://purl.oclc.org/ooxml/officeDocument/relationships/settings";

// An on/off property: on unless its w:val says otherwise.
bool is_on(std::string_view value) { return value != "false" && value != "0" && value != "off"; }

}  // namespace

docx::Expected<bool> tracks_revisions(const docx::Package& package, std::string_view main_part,
                                      std::string& buffer) {
    auto relationships = docx::relationships(package, main_part);
    if (!relationships) return relationships.reason();
    std::string name;
    for (const auto& rel : *relationships)
        if (rel.type == kSettingsType || rel.type == kStrictSettingsType) name = rel.target;
    if (name.empty()) return false;
    if (!package.has_part(name)) return docx::Reason::damaged;
    if (auto read = package.read(name, buffer); !read) return read.reason();
    // Most settings never mention it: no parse then.
    if (buffer.find("trackRevisions") == std::string::npos) return false;

    docx::XmlPart part;
    if (auto loaded = part.load_bytes(std::move(buffer)); !loaded) return loaded.reason();
    docx::NamespaceScope scope;
    pugi::xml_node root = part.root();
    scope.enter(root);
    const docx::QName root_name = scope.name(root);
    if (root_name.ns != docx::Ns::w || root_name.local != "settings") return false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::size_t mark = scope.enter(child);
        const docx::QName q = scope.name(child);
        const bool on = q.ns == docx::Ns::w && q.local == "trackRevisions" &&
                        is_on(scope.attribute(child, docx::Ns::w, "val"));
        scope.leave(mark);
        if (on) return true;
    }
    return false;
}

}  // namespace kestrane::engine
