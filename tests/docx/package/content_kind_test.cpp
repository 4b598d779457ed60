#include <gtest/gtest.h>

#include <string>

#include "docx/package/content_kind.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(ContentKind, TheFirstBytesTellTheKind) {
    struct Case { const char* what; std::string head; ContentKind kind; };
    const Case cases[] = {
        {"zip", std::string("PK\x03\x04\x14\0", 6), ContentKind::zip},
        {"empty zip", std::string("PK\x05\x06\0\0", 6), ContentKind::zip},
        {"compound", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), ContentKind::compound},
        {"rtf", "{\\rtf1\\ansi\\deff0 text}", ContentKind::rtf},
        {"rtf after blanks", "\r\n {\\rtf1}", ContentKind::rtf},
        {"html", "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><body>", ContentKind::html},
        {"html in upper case after a doctype", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\n<HTML>",
         ContentKind::html},
        {"html after a byte order mark", "\xEF\xBB\xBF<html>", ContentKind::html},
        {"html in UTF-16", utf16le("<html><body>x</body></html>"), ContentKind::html},
        {"xhtml", "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">", ContentKind::html},
        {"a page without <html>", "<meta http-equiv=\"Content-Type\" content=\"text/html\"><table>",
         ContentKind::html},
        {"mht", "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_NextPart\"\r\n",
         ContentKind::mht},
        {"mht with other headers first", "From: <Saved by Windows Internet Explorer 8>\r\nSubject: x\r\n"
                                         "MIME-Version: 1.0\r\n",
         ContentKind::mht},
        {"word xml", "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?><w:wordDocument>",
         ContentKind::xml},
        {"text", "plain text: with a colon", ContentKind::unknown},
        {"empty", "", ContentKind::unknown},
        {"cut short", "PK", ContentKind::unknown},
        {"another tag", "<svg/>", ContentKind::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(content_kind(c.head), c.kind) << c.what;
}

TEST(ContentKind, TheLegacyReaderTakesCompoundFilesAndUnknownDocFiles) {
    struct Case { ContentKind kind; const char* name; bool legacy; };
    const Case cases[] = {
        {ContentKind::compound, "a.docx", true},  {ContentKind::compound, "a.doc", true},
        {ContentKind::zip, "a.doc", false},       {ContentKind::zip, "a.docx", false},
        {ContentKind::unknown, "a.doc", true},    {ContentKind::unknown, "a.DOC", true},
        {ContentKind::unknown, "a.docx", false},  {ContentKind::rtf, "a.doc", false},
        {ContentKind::html, "a.doc", false},      {ContentKind::unknown, "doc", false},
    };
    for (const Case& c : cases) EXPECT_EQ(for_legacy_reader(c.kind, c.name), c.legacy) << c.name;
}

TEST(ContentKind, AFileIsToldByItsFirstBytes) {
    test::TempDir tmp;
    std::string head;
    EXPECT_EQ(file_content_kind(tmp.write("a.doc", "{\\rtf1 " + std::string(5000, 'x') + "}"), head), ContentKind::rtf);
    EXPECT_EQ(head.size(), kContentHeadSize);
    EXPECT_EQ(file_content_kind(tmp.write("b.doc", "PK\x03\x04"), head), ContentKind::zip);
    EXPECT_EQ(file_content_kind(tmp.path() / "missing.doc", head), ContentKind::unknown);
    EXPECT_EQ(file_content_kind(tmp.path(), head), ContentKind::unknown);
}

TEST(ContentKind, UnreadableFilesAreNamedByTheirFormat) {
    EXPECT_EQ(unreadable_reason("{\\rtf1}", Reason::not_doc), Reason::rtf_format);
    EXPECT_EQ(unreadable_reason("<html>", Reason::not_doc), Reason::html_format);
    EXPECT_EQ(unreadable_reason("MIME-Version: 1.0\r\n", Reason::not_docx), Reason::mht_format);
    EXPECT_EQ(unreadable_reason("<?xml version=\"1.0\"?><pkg:package>", Reason::not_docx), Reason::xml_format);
    EXPECT_EQ(unreadable_reason("text", Reason::not_doc), Reason::not_doc);
    EXPECT_EQ(unreadable_reason("PK\x03\x04", Reason::damaged), Reason::damaged);
}

}  // namespace
}  // namespace kestrane::docx
