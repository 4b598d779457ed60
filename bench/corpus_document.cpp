#include "bench/corpus_document.h"

#include <algorithm>
#include <cstdio>

#include "bench/corpus_parts.h"
#include "bench/corpus_story.h"
#include "bench/corpus_text.h"
#include "bench/corpus_xml.h"

namespace kestrane::bench {

namespace {

constexpr int table_rows = 4;
constexpr int table_columns = 3;
constexpr std::string_view cell_width = "2765";
constexpr std::size_t list_items = 4;

// Most documents carry no direct formatting on every run; some were set in one font by hand.
constexpr HouseFormat houses[] = {
    {},
    {},
    {"w:ascii=\"Times New Roman\" w:eastAsia=\"宋体\" w:hAnsi=\"Times New Roman\"", 24},
    {"w:ascii=\"微软雅黑\" w:eastAsia=\"微软雅黑\" w:hAnsi=\"微软雅黑\"", 21},
    {"w:ascii=\"Times New Roman\" w:eastAsia=\"仿宋\" w:hAnsi=\"Times New Roman\"", 32},
};

std::string page_setup() {
    return "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
           "<w:pgMar w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\""
           " w:footer=\"992\" w:gutter=\"0\"/><w:cols w:space=\"425\"/>"
           "<w:docGrid w:type=\"lines\" w:linePitch=\"312\"/>";
}

std::string first_section(const std::string& revision) {
    return "<w:sectPr w:rsidR=\"" + revision + "\" w:rsidSect=\"" + revision + "\">"
           "<w:headerReference w:type=\"default\" r:id=\"" + std::string(header1_id) + "\"/>"
           "<w:footerReference w:type=\"default\" r:id=\"" + std::string(footer1_id) + "\"/>" +
           page_setup() + "</w:sectPr>";
}

std::string last_section(const std::string& revision) {
    return "<w:sectPr w:rsidR=\"" + revision + "\" w:rsidSect=\"" + revision + "\">"
           "<w:headerReference w:type=\"default\" r:id=\"" + std::string(header2_id) + "\"/>"
           "<w:type w:val=\"nextPage\"/>" + page_setup() + "</w:sectPr>";
}

std::string number_text(std::size_t number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06zu", number);
    return buffer;
}

void table(StoryWriter& w, CorpusRandom& random, std::size_t& paragraphs) {
    static constexpr std::string_view titles[table_columns] = {"项目 Item", "负责人 Owner", "状态 Status"};
    std::string& x = w.xml();
    x += "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"0\" w:type=\"auto\"/>"
         "<w:tblLook w:val=\"04A0\" w:firstRow=\"1\" w:lastRow=\"0\" w:firstColumn=\"1\""
         " w:lastColumn=\"0\" w:noHBand=\"0\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
    for (int c = 0; c < table_columns; ++c) x += "<w:gridCol w:w=\"" + std::string(cell_width) + "\"/>";
    x += "</w:tblGrid>";
    for (int r = 0; r < table_rows; ++r) {
        x += "<w:tr w:rsidR=\"" + w.revision() +
             "\" w14:paraId=\"" + hex8(random.next() & 0x7FFFFFFF) + "\" w14:textId=\"77777777\">";
        for (int c = 0; c < table_columns; ++c) {
            x += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::string(cell_width) + "\" w:type=\"dxa\"/></w:tcPr>";
            w.open_paragraph();
            if (r == 0) {
                RunFormat bold;
                bold.bold = true;
                bold.east_asian = true;
                w.run(titles[c], bold);
            } else if (r == table_rows - 1 && c == 1) {
                w.run(body_mark, {});
                RunFormat zh;
                zh.east_asian = true;
                w.run(" 表格标记", zh);
            } else {
                w.words(sentence(random, random.between(3, 6)));
            }
            w.close_paragraph();
            ++paragraphs;
            x += "</w:tc>";
        }
        x += "</w:tr>";
    }
    x += "</w:tbl>";
}

// The one paragraph whose markers are each split over two runs of different formatting.
void split_marker_paragraph(StoryWriter& w, CorpusRandom& random) {
    w.words(sentence(random, 5));
    RunFormat bold;
    bold.bold = true;
    RunFormat italic_red;
    italic_red.italic = true;
    italic_red.color = "C00000";
    RunFormat zh;
    zh.east_asian = true;
    RunFormat zh_bold = zh;
    zh_bold.bold = true;
    w.run(" " + std::string(body_mark.substr(0, 11)), bold);
    w.run(std::string(body_mark.substr(11)) + " ", italic_red);
    w.run(body_mark_zh.substr(0, 6), zh);
    w.run(body_mark_zh.substr(6), zh_bold);
    w.words(sentence(random, 6));
}

void link_paragraph(StoryWriter& w, CorpusRandom& random) {
    w.words(sentence(random, 6));
    w.raw("<w:hyperlink r:id=\"" + std::string(link_id) + "\" w:history=\"1\"><w:r><w:rPr>"
          "<w:rStyle w:val=\"Hyperlink\"/><w:rFonts w:hint=\"eastAsia\"/></w:rPr>"
          "<w:t xml:space=\"preserve\"> Kestrane 项目主页 </w:t></w:r></w:hyperlink>");
    w.words(sentence(random, 4));
}

// The letterhead picture, inline at the start of the first header.
std::string logo_run() {
    const std::string cx = std::to_string(logo_width_pixels * 9525);  // EMU per pixel at 96 dpi
    const std::string cy = std::to_string(logo_height_pixels * 9525);
    return "<w:r><w:rPr><w:noProof/></w:rPr><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\""
           " distR=\"0\"><wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/><wp:effectExtent l=\"0\" t=\"0\""
           " r=\"0\" b=\"0\"/><wp:docPr id=\"1\" name=\"图片 1\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks"
           " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" noChangeAspect=\"1\"/>"
           "</wp:cNvGraphicFramePr><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
           "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic"
           " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
           "<pic:cNvPr id=\"1\" name=\"logo.png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" +
           std::string(logo_id) + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
           "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/></a:xfrm><a:prstGeom"
           " prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
           "</wp:inline></w:drawing></w:r>";
}

std::string header_story(std::string_view root, const std::string& body) {
    return std::string(xml_declaration) + "<w:" + std::string(root) + std::string(story_namespaces) +
           ">" + body + "</w:" + std::string(root) + ">";
}

}  // namespace

DocumentStories make_stories(CorpusRandom& random, std::size_t number, std::size_t paragraphs,
                             std::size_t repeat) {
    DocumentStories out;
    out.revisions.push_back("00" + hex8(random.next()).substr(2));
    for (int i = 0; i < 23; ++i) out.revisions.push_back("00" + hex8(random.next()).substr(2));
    const std::string no = number_text(number);
    RunFormat zh;
    zh.east_asian = true;

    StoryWriter body(random, out.revisions, houses[random.below(std::size(houses))]);
    std::size_t table_after = std::max<std::size_t>(4, paragraphs / 4);
    std::size_t section_break = paragraphs / 2;
    // Where the stretch that repeat copies begins: the body's bytes, paragraphs and text.
    std::size_t stretch_bytes = 0, stretch_paragraphs = 0, stretch_characters = 0;
    std::size_t copied_characters = 0;
    for (std::size_t k = 0; k < paragraphs; ++k) {
        if (k == 0) {
            body.open_paragraph({"Title", "", ""});
            body.run("Kestrane 基准文档 " + no, zh);
        } else if (k == section_break) {
            body.open_paragraph({"", "both", first_section(out.revisions[0])});
            body.words(sentence(random, random.between(30, 60)));
        } else if (k == 1) {
            body.open_paragraph({"", "both", ""});
            body.words(sentence(random, 6));
            body.run(" " + std::string(body_mark) + " ", {});
            body.run(body_mark_zh, zh);
            body.words(sentence(random, 8));
        } else if (k == 2) {
            body.open_paragraph({"", "both", ""});
            split_marker_paragraph(body, random);
        } else if (k == 3) {
            body.open_paragraph({"", "both", ""});
            link_paragraph(body, random);
        } else if (k == paragraphs - 1) {
            body.open_paragraph({"", "both", ""});
            body.words(sentence(random, 10));
            body.run(" 第二节 " + std::string(body_mark), zh);
            body.raw("<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/>");
        } else if (k > section_break + 1 && k <= section_break + 1 + list_items) {
            ParagraphFormat item{"ListParagraph", "", ""};
            item.list_item = true;
            body.open_paragraph(item);
            body.words(sentence(random, random.between(8, 16)));
        } else if (k % 12 == 6) {
            body.open_paragraph({"Heading1", "", ""});
            body.words(heading(random));
        } else {
            body.open_paragraph({"", "both", ""});
            body.words(sentence(random, random.between(30, 60)));
        }
        body.close_paragraph();
        ++out.paragraphs;
        if (k == table_after) {
            table(body, random, out.paragraphs);
            stretch_bytes = body.xml().size();
            stretch_paragraphs = out.paragraphs;
            stretch_characters = body.characters();
        }
        if (k + 1 == section_break && stretch_bytes > 0 && repeat > 1) {
            const std::string stretch = body.xml().substr(stretch_bytes);
            for (std::size_t copy = 1; copy < repeat; ++copy) body.raw(stretch);
            out.paragraphs += (out.paragraphs - stretch_paragraphs) * (repeat - 1);
            copied_characters = (body.characters() - stretch_characters) * (repeat - 1);
        }
    }
    out.characters = body.characters() + copied_characters;
    out.document = std::string(xml_declaration) + "<w:document" + std::string(story_namespaces) +
                   "><w:body>" + body.xml() + last_section(out.revisions[0]) + "</w:body></w:document>";

    StoryWriter header1(random, out.revisions);
    header1.open_paragraph({"Header", "", ""});
    header1.raw(logo_run());
    header1.run(" " + std::string(header_mark), {});
    header1.run(" " + std::string(header_mark_zh), zh);
    header1.run(" · 公司内部文件 No. " + no, zh);
    header1.close_paragraph();
    out.header1 = header_story("hdr", header1.xml());

    StoryWriter footer1(random, out.revisions);
    footer1.open_paragraph({"Footer", "", ""});
    footer1.run(footer_mark, {});
    footer1.run(" " + std::string(footer_mark_zh) + " 第 ", zh);
    footer1.raw("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">"
                " PAGE   \\* MERGEFORMAT </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/>"
                "</w:r><w:r><w:rPr><w:noProof/></w:rPr><w:t>1</w:t></w:r><w:r>"
                "<w:fldChar w:fldCharType=\"end\"/></w:r>");
    footer1.run(" 页", zh);
    footer1.close_paragraph();
    out.footer1 = header_story("ftr", footer1.xml());

    StoryWriter header2(random, out.revisions);
    header2.open_paragraph({"Header", "", ""});
    header2.run(header2_mark, {});
    header2.run(" 第二节页眉 ", zh);
    header2.run(header_mark, {});
    header2.run(" " + std::string(header_mark_zh), zh);
    header2.close_paragraph();
    out.header2 = header_story("hdr", header2.xml());
    return out;
}

}  // namespace kestrane::bench
