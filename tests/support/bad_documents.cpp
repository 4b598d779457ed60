#include "support/bad_documents.h"

#include <cstdint>
#include <fstream>

#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane::test {

namespace {

namespace fs = std::filesystem;

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Renames every occurrence of an entry name in the archive's bytes (local headers and
// central records alike); the new name has the same length.
std::string renamed_entries(std::string zip, const std::string& from, const std::string& to) {
    for (std::size_t at = zip.find(from); at != std::string::npos; at = zip.find(from, at + 1))
        zip.replace(at, from.size(), to);
    return zip;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sets a size field of the entry's local header and central record: at local_field in the
// one, two bytes further on in the other.
std::string with_size_field(std::string zip, const std::string& name, std::size_t local_field, std::uint32_t size) {
    for (std::size_t at = 0; (at = zip.find("PK", at)) != std::string::npos; ++at) {
        if (zip.compare(at, 4, "PK\x03\x04") == 0 && zip.compare(at + 30, name.size(), name) == 0)
            put32(zip, at + local_field, size);
        else if (zip.compare(at, 4, "PK\x01\x02") == 0 && zip.compare(at + 46, name.size(), name) == 0)
            put32(zip, at + local_field + 2, size);
    }
    return zip;
}

}  // namespace

std::string with_declared_size(std::string zip, const std::string& name, std::uint32_t size) {
    return with_size_field(std::move(zip), name, 22, size);
}

std::string with_declared_packed_size(std::string zip, const std::string& name, std::uint32_t size) {
    return with_size_field(std::move(zip), name, 18, size);
}

std::vector<BadDocument> write_bad_documents(const fs::path& dir) {
    const std::string body = para("key body");
    const std::string header = para("key header");
    std::vector<BadDocument> cases;
    auto sample = [&](const std::string& name, const DocxParts& parts) {
        write_docx(dir / name, parts);
        return read_file(dir / name);
    };

    // Sizes the zip records declare that are not the part's real size.
    std::string doc = sample("large.docx", {body, header, "", {}});
    write_bytes(dir / "large.docx", with_declared_size(doc, "word/document.xml", 250'000'000));
    cases.push_back({"large.docx", "main part declared far larger than it is", false});
    doc = sample("small.docx", {body, header, "", {}});
    write_bytes(dir / "small.docx", with_declared_size(doc, "word/document.xml", 40));
    cases.push_back({"small.docx", "main part declared smaller than it is", false});
    doc = sample("packed.docx", {body, header, "", {}});
    write_bytes(dir / "packed.docx", with_declared_packed_size(doc, "word/document.xml", 200'000'000));
    cases.push_back({"packed.docx", "compressed main part declared far larger than the archive", false});

    // Entities a part may not hold.
    sample("entity.docx", {para("key &nope; body"), header, "", {}});
    cases.push_back({"entity.docx", "undefined entity in the body", false});
    sample("skipped.docx", {"<w:p><w:pPr><w:x>&nope;</w:x></w:pPr><w:r><w:t>key</w:t></w:r></w:p>", header, "", {}});
    cases.push_back({"skipped.docx", "undefined entity where the body is not read", false});
    {
        // A main part whose document type declares the entity it uses.
        const std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY e \"declared\">]>"
                                "<w:document xmlns:w=\"" + std::string(kW) + "\"><w:body>" + para("key &e; body") +
                                "</w:body></w:document>";
        write_zip(dir / "doctype.docx",
                  {{"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"d\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                   "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
                   {"word/document.xml", xml}});
    }
    cases.push_back({"doctype.docx", "entity declared by a document type", false});
    sample("header.docx", {body, para("key &nope; header"), "", {}});
    cases.push_back({"header.docx", "undefined entity in the header", true});

    // Two entries for one part: the second written under a placeholder name of the same
    // length, then renamed in the archive's bytes.
    auto duplicated = [&](const std::string& name, const std::string& placeholder, const std::string& twin,
                          const std::string& what) {
        write_docx(dir / name, {body, header, "", {{placeholder, "<x>other key</x>"}}});
        write_bytes(dir / name, renamed_entries(read_file(dir / name), "word/" + placeholder, twin));
        cases.push_back({name, what, false});
    };
    duplicated("twice.docx", "documenX.xml", "word/document.xml", "two entries named word/document.xml");
    duplicated("case.docx", "documenX.xml", "word/DOCUMENT.xml", "entries differing only in case");
    duplicated("headers.docx", "headerX.xml", "word/header1.xml", "two entries for the header");
    return cases;
}

}  // namespace kestrane::test
