#include "support/docx_fixture.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <zip.h>

namespace kestrane::test {

void write_zip(const std::filesystem::path& target,
               const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories(target.parent_path());
    int error = 0;
    zip_t* archive = zip_open(zip_name(target).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + target.string());
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer at close time, so it gets its own copy.
        void* copy = malloc(bytes.size() ? bytes.size() : 1);
        memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + target.string());
}

std::string para(const std::string& text) {
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

void write_docx(const std::filesystem::path& target, const DocxParts& parts) {
    write_docx(target, parts, "");
}

void write_docx(const std::filesystem::path& target, const DocxParts& parts, const std::string& settings) {
    const std::string ns = std::string("xmlns:w=\"") + kW +
        "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const std::string rel_base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

    std::string doc_rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::string overrides;
    std::string body = parts.body;
    std::string sect;
    if (!parts.header.empty()) {
        doc_rels += "<Relationship Id=\"rIdH1\" Type=\"" + rel_base + "header\" Target=\"header1.xml\"/>";
        overrides += "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
        sect += "<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>";
    }
    if (!parts.footer.empty()) {
        doc_rels += "<Relationship Id=\"rIdF1\" Type=\"" + rel_base + "footer\" Target=\"footer1.xml\"/>";
        overrides += "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>";
        sect += "<w:footerReference w:type=\"default\" r:id=\"rIdF1\"/>";
    }
    int extra_id = 0;
    for (const auto& [name, xml] : parts.extra_parts) {
        (void)xml;
        doc_rels += "<Relationship Id=\"rIdX" + std::to_string(++extra_id) + "\" Type=\"" + rel_base +
                    "customXml\" Target=\"" + name + "\"/>";
    }
    if (!settings.empty())
        doc_rels += "<Relationship Id=\"rIdS\" Type=\"" + rel_base + "settings\" Target=\"settings.xml\"/>";
    doc_rels += "</Relationships>";
    if (body.find("<w:sectPr") == std::string::npos) body += "<w:sectPr>" + sect + "</w:sectPr>";

    std::vector<std::pair<std::string, std::string>> entries = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>" +
             overrides + "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel_base + "officeDocument\" Target=\"word/document.xml\"/>"
         "</Relationships>"},
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document " + ns + "><w:body>" + body +
             "</w:body></w:document>"},
        {"word/_rels/document.xml.rels", doc_rels},
    };
    if (!parts.header.empty())
        entries.push_back({"word/header1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:hdr " + ns + ">" + parts.header + "</w:hdr>"});
    if (!parts.footer.empty())
        entries.push_back({"word/footer1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:ftr " + ns + ">" + parts.footer + "</w:ftr>"});
    for (const auto& [name, xml] : parts.extra_parts) entries.push_back({"word/" + name, xml});
    if (!settings.empty())
        entries.push_back({"word/settings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:settings " +
                                                    ns + ">" + settings + "</w:settings>"});
    write_zip(target, entries);
}

}  // namespace kestrane::test
