// The package-level parts of a corpus document: content types, relationships and the
// document properties.
#include <cstdio>
#include <string_view>

#include "bench/corpus_parts.h"
#include "bench/corpus_xml.h"

namespace kestrane::bench {

namespace {

// Each caller appends its own closing Relationships tag.
constexpr std::string_view relationships_ns =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
// Type URIs of document-level relationships are this prefix plus a short name. Core properties use
// another base, which is why package_rels_xml writes that relationship in full.
constexpr std::string_view office_rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// id, type and target go in unescaped, so they must not contain quotes, ampersands or angle
// brackets. external adds TargetMode, so that the target is read as a URI instead of a part path.
std::string relationship(std::string_view id, std::string_view type, std::string_view target,
                         bool external = false) {
    std::string out = "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(office_rel) +
                      std::string(type) + "\" Target=\"" + std::string(target) + "\"";
    if (external) out += " TargetMode=\"External\"";
    return out + "/>";
}

// A fixed creation day and a modification time that differs per document.
std::string timestamp(std::size_t number, bool modified) {
    char buffer[32];
    // Taking number modulo 1440 keeps the time of day within one day. For example, document 1500
    // gives 60 minutes, so 01:00:00. The creation time is always midnight, on an earlier day than
    // any modification time.
    unsigned minutes = modified ? static_cast<unsigned>(number % 1440) : 0;
    std::snprintf(buffer, sizeof buffer, "2026-12-%02uT%02u:%02u:00Z", modified ? 15u : 1u,
                  minutes / 60, minutes % 60);
    return buffer;
}

}  // namespace

std::string content_types_xml() {
    constexpr std::string_view wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    // Each Override names a part by its absolute path. These paths must match the entry names that
    // corpus_document_parts writes, without the leading slash there.
    auto override_ = [&](std::string_view part, std::string_view type) {
        return "<Override PartName=\"" + std::string(part) + "\" ContentType=\"" + std::string(type) + "\"/>";
    };
    std::string out(xml_declaration);
    // Parts with the rels and png extensions are covered by these defaults. Every xml part that
    // has its own type needs an Override, because the default xml type is generic.
    out += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>";
    out += override_("/word/document.xml", std::string(wml) + "document.main+xml");
    out += override_("/word/styles.xml", std::string(wml) + "styles+xml");
    out += override_("/word/settings.xml", std::string(wml) + "settings+xml");
    out += override_("/word/webSettings.xml", std::string(wml) + "webSettings+xml");
    out += override_("/word/header1.xml", std::string(wml) + "header+xml");
    out += override_("/word/footer1.xml", std::string(wml) + "footer+xml");
    out += override_("/word/header2.xml", std::string(wml) + "header+xml");
    out += override_("/word/numbering.xml", std::string(wml) + "numbering+xml");
    out += override_("/word/fontTable.xml", std::string(wml) + "fontTable+xml");
    out += override_("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    out += override_("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    out += override_("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    out += "</Types>";
    return out;
}

std::string package_rels_xml() {
    std::string out(xml_declaration);
    out += relationships_ns;
    // Relationship ids only have to be unique within one relationships part, so these can share
    // numbers with the ids in document.xml.rels.
    out += "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/"
           "metadata/core-properties\" Target=\"docProps/core.xml\"/>";
    out += relationship("rId1", "officeDocument", "word/document.xml");
    out += "</Relationships>";
    return out;
}

std::string document_rels_xml() {
    std::string out(xml_declaration);
    out += relationships_ns;
    // Relationship order does not matter. Ids that the stories refer to come from the shared
    // constants in corpus_document.h, so changing a constant changes both the reference and its
    // declaration.
    out += relationship("rId8", "theme", "theme/theme1.xml");
    out += relationship("rId3", "webSettings", "webSettings.xml");
    out += relationship("rId7", "fontTable", "fontTable.xml");
    out += relationship(header2_id, "header", "header2.xml");
    out += relationship("rId2", "settings", "settings.xml");
    out += relationship("rId1", "styles", "styles.xml");
    out += relationship(link_id, "hyperlink", "https://example.com/kestrane", true);
    out += relationship(footer1_id, "footer", "footer1.xml");
    out += relationship(numbering_id, "numbering", "numbering.xml");
    out += relationship(header1_id, "header", "header1.xml");
    out += "</Relationships>";
    return out;
}

std::string header1_rels_xml() {
    std::string out(xml_declaration);
    out += relationships_ns;
    // rId1 here is scoped to header1's relationships and does not clash with the styles
    // relationship that also uses rId1 in document.xml.rels.
    out += relationship(logo_id, "image", "media/image1.png");
    out += "</Relationships>";
    return out;
}

std::string core_xml(std::size_t number) {
    std::string out(xml_declaration);
    out += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
           " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\""
           " xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    // The document number also appears in the title, so each title is distinct.
    out += "<dc:title>Kestrane 基准文档 " + std::to_string(number) + "</dc:title><dc:subject></dc:subject>"
           "<dc:creator>Kestrane</dc:creator><cp:keywords></cp:keywords><dc:description></dc:description>"
           "<cp:lastModifiedBy>Kestrane</cp:lastModifiedBy><cp:revision>2</cp:revision>";
    out += "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + timestamp(number, false) + "</dcterms:created>";
    out += "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + timestamp(number, true) + "</dcterms:modified>";
    out += "</cp:coreProperties>";
    return out;
}

std::string app_xml(const DocumentStories& stories) {
    // All figures are estimated from the body byte count. For example, 8000 bytes give 2000 words,
    // 201 lines, 7 pages and 10000 characters with spaces.
    std::size_t characters = stories.characters;
    std::size_t words = characters / 4;
    std::size_t lines = characters / 40 + 1;
    std::string out(xml_declaration);
    out += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\""
           " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "<Template>Normal.dotm</Template><TotalTime>12</TotalTime>";
    // The +2 keeps the page count at 2 or more, which suits the two sections.
    out += "<Pages>" + std::to_string(lines / 40 + 2) + "</Pages>";
    out += "<Words>" + std::to_string(words) + "</Words>";
    out += "<Characters>" + std::to_string(characters) + "</Characters>";
    out += "<Application>Kestrane</Application><DocSecurity>0</DocSecurity>";
    out += "<Lines>" + std::to_string(lines) + "</Lines>";
    out += "<Paragraphs>" + std::to_string(stories.paragraphs) + "</Paragraphs>";
    out += "<ScaleCrop>false</ScaleCrop><Company></Company><LinksUpToDate>false</LinksUpToDate>";
    out += "<CharactersWithSpaces>" + std::to_string(characters + words) + "</CharactersWithSpaces>";
    out += "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged></Properties>";
    return out;
}

}  // namespace kestrane::bench
