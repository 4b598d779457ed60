#include "small_docx.h"

#include <cstdint>
#include <fstream>
#include <utility>

namespace kestrane::test {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A zip archive of the entries, each stored as it is.
std::string stored_zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string archive, directory;
    for (const auto& [name, bytes] : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
        const std::uint32_t crc = crc32(bytes);
        auto header = [&](std::string& out, bool central) {
            put32(out, central ? 0x02014b50u : 0x04034b50u);
            if (central) put16(out, 20);  // made by
            put16(out, 20);               // needed to extract
            put16(out, 0x0800);           // UTF-8 names
            put16(out, 0);                // stored
            put32(out, 0);                // time and date
            put32(out, crc);
            put32(out, static_cast<std::uint32_t>(bytes.size()));
            put32(out, static_cast<std::uint32_t>(bytes.size()));
            put16(out, static_cast<std::uint32_t>(name.size()));
            put16(out, 0);  // extra field
            if (central) {
                put16(out, 0);  // comment
                put16(out, 0);  // disk
                put16(out, 0);  // internal attributes
                put32(out, 0);  // external attributes
                put32(out, offset);
            }
            out += name;
        };
        header(archive, false);
        archive += bytes;
        header(directory, true);
    }
    const std::uint32_t directory_offset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50u);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directory_offset);
    put16(archive, 0);
    return archive;
}

}  // namespace

void write_small_docx(const std::filesystem::path& target, const std::vector<std::string>& paragraphs) {
    const std::string rel_base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string body;
    for (const std::string& text : paragraphs) body += "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
         "wordprocessingml.document.main+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel_base + "officeDocument\" Target=\"word/document.xml\"/>"
         "</Relationships>"},
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document xmlns:w=\""
         "http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:r=\"" + rel_base.substr(0, rel_base.size() - 1) +
         "\"><w:body>" + body + "<w:sectPr/></w:body></w:document>"},
        {"word/_rels/document.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"></Relationships>"},
    };
    std::ofstream(target, std::ios::binary) << stored_zip(entries);
}

}  // namespace kestrane::test
