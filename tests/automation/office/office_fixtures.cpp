#include "office_fixtures.h"

#include <memory>

#include "support/doc_conversion.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane::test {

namespace fs = std::filesystem;

namespace {

std::string table_cell(const std::string& text) {
    return "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" "
           "w:type=\"dxa\"/></w:tcPr>" +
           para(text) + "</w:tc></w:tr></w:tbl>";
}

void make(const fs::path& folder) {
    const fs::path sources = folder / "sources";
    fs::create_directories(sources);
    write_docx(sources / "marks.docx",
               {para("Body mark one") + table_cell("cell MARK") + para("Plain text"), para("Header MARK here"),
                para("Footer Mark here"), {}});
    // The first section's properties sit in its last paragraph, naming one header for its
    // even, odd and first pages; the last section names none and so shows the same.
    const std::string first_section =
        "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"even\" r:id=\"rIdH1\"/>"
        "<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/><w:footerReference w:type=\"default\" "
        "r:id=\"rIdF1\"/><w:headerReference w:type=\"first\" r:id=\"rIdH1\"/></w:sectPr></w:pPr></w:p>";
    write_docx(sources / "sections.docx", {para("First section") + first_section + para("Second section") + "<w:sectPr/>",
                                           para("Header of the first"), para("Footer of the first"), {}});
    // A file-name field whose stored result the office makes anew when it stores.
    write_docx(sources / "fields.docx",
               {para("Body mark one") +
                    "<w:p><w:fldSimple w:instr=\" FILENAME \"><w:r><w:t>some-other-name.docx</w:t></w:r></w:fldSimple></w:p>",
                "", "", {}});
    convert_to_doc({sources / "marks.docx", sources / "sections.docx", sources / "fields.docx"}, folder);
}

}  // namespace

const fs::path& office_fixtures() {
    static std::unique_ptr<TempDir> dir;
    static fs::path none;
    if (!dir) {
        if (!have_soffice()) return none;
        dir = std::make_unique<TempDir>();
        make(dir->path());
    }
    return dir->path();
}

}  // namespace kestrane::test
