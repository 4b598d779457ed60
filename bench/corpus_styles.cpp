// The styles part: document defaults for Simplified Chinese, the latent style table and
// the styles the corpus uses, as a word processor writes them for a new document.
#include <string_view>

#include "bench/corpus_parts.h"
#include "bench/corpus_xml.h"

namespace kestrane::bench {

namespace {

struct Latent {
    std::string_view name;
    int priority;      // 0: none given
    bool hidden;       // semiHidden and unhideWhenUsed
    bool quick;        // qFormat
};

constexpr Latent latent_styles[] = {
    {"Normal", 0, false, true}, {"heading 1", 9, false, true}, {"heading 2", 9, true, true},
    {"heading 3", 9, true, true}, {"heading 4", 9, true, true}, {"heading 5", 9, true, true},
    {"heading 6", 9, true, true}, {"heading 7", 9, true, true}, {"heading 8", 9, true, true},
    {"heading 9", 9, true, true}, {"index 1", 0, true, false}, {"index 2", 0, true, false},
    {"index 3", 0, true, false}, {"index 4", 0, true, false}, {"index 5", 0, true, false},
    {"index 6", 0, true, false}, {"index 7", 0, true, false}, {"index 8", 0, true, false},
    {"index 9", 0, true, false}, {"toc 1", 39, true, false}, {"toc 2", 39, true, false},
    {"toc 3", 39, true, false}, {"toc 4", 39, true, false}, {"toc 5", 39, true, false},
    {"toc 6", 39, true, false}, {"toc 7", 39, true, false}, {"toc 8", 39, true, false},
    {"toc 9", 39, true, false}, {"Normal Indent", 0, true, false}, {"footnote text", 0, true, false},
    {"annotation text", 0, true, false}, {"header", 0, true, false}, {"footer", 0, true, false},
    {"index heading", 0, true, false}, {"caption", 35, true, true}, {"table of figures", 0, true, false},
    {"envelope address", 0, true, false}, {"envelope return", 0, true, false},
    {"footnote reference", 0, true, false}, {"annotation reference", 0, true, false},
    {"line number", 0, true, false}, {"page number", 0, true, false}, {"endnote reference", 0, true, false},
    {"endnote text", 0, true, false}, {"table of authorities", 0, true, false}, {"macro", 0, true, false},
    {"toa heading", 0, true, false}, {"List", 0, true, false}, {"List Bullet", 0, true, false},
    {"List Number", 0, true, false}, {"List 2", 0, true, false}, {"List 3", 0, true, false},
    {"List 4", 0, true, false}, {"List 5", 0, true, false}, {"List Bullet 2", 0, true, false},
    {"List Bullet 3", 0, true, false}, {"List Bullet 4", 0, true, false}, {"List Bullet 5", 0, true, false},
    {"List Number 2", 0, true, false}, {"List Number 3", 0, true, false}, {"List Number 4", 0, true, false},
    {"List Number 5", 0, true, false}, {"Title", 10, false, true}, {"Closing", 0, true, false},
    {"Signature", 0, true, false}, {"Default Paragraph Font", 1, true, false}, {"Body Text", 0, true, false},
    {"Body Text Indent", 0, true, false}, {"List Continue", 0, true, false}, {"List Continue 2", 0, true, false},
    {"List Continue 3", 0, true, false}, {"List Continue 4", 0, true, false}, {"List Continue 5", 0, true, false},
    {"Message Header", 0, true, false}, {"Subtitle", 11, false, true}, {"Salutation", 0, true, false},
    {"Date", 0, true, false}, {"Body Text First Indent", 0, true, false}, {"Body Text First Indent 2", 0, true, false},
    {"Note Heading", 0, true, false}, {"Body Text 2", 0, true, false}, {"Body Text 3", 0, true, false},
    {"Body Text Indent 2", 0, true, false}, {"Body Text Indent 3", 0, true, false}, {"Block Text", 0, true, false},
    {"Hyperlink", 0, true, false}, {"FollowedHyperlink", 0, true, false}, {"Strong", 22, false, true},
    {"Emphasis", 20, false, true}, {"Document Map", 0, true, false}, {"Plain Text", 0, true, false},
    {"E-mail Signature", 0, true, false}, {"HTML Top of Form", 0, true, false},
    {"HTML Bottom of Form", 0, true, false}, {"Normal (Web)", 0, true, false}, {"HTML Acronym", 0, true, false},
    {"HTML Address", 0, true, false}, {"HTML Cite", 0, true, false}, {"HTML Code", 0, true, false},
    {"HTML Definition", 0, true, false}, {"HTML Keyboard", 0, true, false}, {"HTML Preformatted", 0, true, false},
    {"HTML Sample", 0, true, false}, {"HTML Typewriter", 0, true, false}, {"HTML Variable", 0, true, false},
    {"Normal Table", 0, true, false}, {"annotation subject", 0, true, false}, {"No List", 0, true, false},
    {"Outline List 1", 0, true, false}, {"Outline List 2", 0, true, false}, {"Outline List 3", 0, true, false},
    {"Table Simple 1", 0, true, false}, {"Table Simple 2", 0, true, false}, {"Table Simple 3", 0, true, false},
    {"Table Classic 1", 0, true, false}, {"Table Classic 2", 0, true, false}, {"Table Classic 3", 0, true, false},
    {"Table Classic 4", 0, true, false}, {"Table Colorful 1", 0, true, false}, {"Table Colorful 2", 0, true, false},
    {"Table Colorful 3", 0, true, false}, {"Table Columns 1", 0, true, false}, {"Table Columns 2", 0, true, false},
    {"Table Columns 3", 0, true, false}, {"Table Columns 4", 0, true, false}, {"Table Columns 5", 0, true, false},
    {"Table Grid 1", 0, true, false}, {"Table Grid 2", 0, true, false}, {"Table Grid 3", 0, true, false},
    {"Table Grid 4", 0, true, false}, {"Table Grid 5", 0, true, false}, {"Table Grid 6", 0, true, false},
    {"Table Grid 7", 0, true, false}, {"Table Grid 8", 0, true, false}, {"Table List 1", 0, true, false},
    {"Table List 2", 0, true, false}, {"Table List 3", 0, true, false}, {"Table List 4", 0, true, false},
    {"Table List 5", 0, true, false}, {"Table List 6", 0, true, false}, {"Table List 7", 0, true, false},
    {"Table List 8", 0, true, false}, {"Table 3D effects 1", 0, true, false}, {"Table 3D effects 2", 0, true, false},
    {"Table 3D effects 3", 0, true, false}, {"Table Contemporary", 0, true, false}, {"Table Elegant", 0, true, false},
    {"Table Professional", 0, true, false}, {"Table Subtle 1", 0, true, false}, {"Table Subtle 2", 0, true, false},
    {"Table Web 1", 0, true, false}, {"Table Web 2", 0, true, false}, {"Table Web 3", 0, true, false},
    {"Balloon Text", 0, true, false}, {"Table Grid", 39, false, false}, {"Table Theme", 0, true, false},
    {"Placeholder Text", 0, true, false}, {"No Spacing", 1, false, true}, {"Light Shading", 60, false, false},
    {"Light List", 61, false, false}, {"Light Grid", 62, false, false}, {"Medium Shading 1", 63, false, false},
    {"Medium Shading 2", 64, false, false}, {"Medium List 1", 65, false, false}, {"Medium List 2", 66, false, false},
    {"Medium Grid 1", 67, false, false}, {"Medium Grid 2", 68, false, false}, {"Medium Grid 3", 69, false, false},
    {"Dark List", 70, false, false}, {"Colorful Shading", 71, false, false}, {"Colorful List", 72, false, false},
    {"Colorful Grid", 73, false, false}, {"Light Shading Accent 1", 60, false, false},
    {"Light List Accent 1", 61, false, false}, {"Light Grid Accent 1", 62, false, false},
    {"Medium Shading 1 Accent 1", 63, false, false}, {"Medium Shading 2 Accent 1", 64, false, false},
    {"Medium List 1 Accent 1", 65, false, false}, {"Revision", 0, true, false},
    {"List Paragraph", 34, false, true}, {"Quote", 29, false, true}, {"Intense Quote", 30, false, true},
    {"Subtle Emphasis", 19, false, true}, {"Intense Emphasis", 21, false, true},
    {"Subtle Reference", 31, false, true}, {"Intense Reference", 32, false, true},
    {"Book Title", 33, false, true}, {"Bibliography", 37, true, false}, {"TOC Heading", 39, true, true},
    {"Plain Table 1", 41, false, false}, {"Plain Table 2", 42, false, false}, {"Plain Table 3", 43, false, false},
    {"Plain Table 4", 44, false, false}, {"Plain Table 5", 45, false, false},
    {"Grid Table Light", 40, false, false}, {"Grid Table 1 Light", 46, false, false},
    {"Grid Table 2", 47, false, false}, {"Grid Table 3", 48, false, false}, {"Grid Table 4", 49, false, false},
    {"Grid Table 5 Dark", 50, false, false}, {"Grid Table 6 Colorful", 51, false, false},
    {"Grid Table 7 Colorful", 52, false, false}, {"List Table 1 Light", 46, false, false},
    {"List Table 2", 47, false, false}, {"List Table 3", 48, false, false}, {"List Table 4", 49, false, false},
    {"List Table 5 Dark", 50, false, false}, {"List Table 6 Colorful", 51, false, false},
    {"List Table 7 Colorful", 52, false, false}, {"Mention", 0, true, false}, {"Smart Hyperlink", 0, true, false},
    {"Hashtag", 0, true, false}, {"Unresolved Mention", 0, true, false}, {"Smart Link", 0, true, false},
};

constexpr std::string_view defaults =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:eastAsiaTheme=\"minorEastAsia\""
    " w:hAnsiTheme=\"minorHAnsi\" w:cstheme=\"minorBidi\"/><w:kern w:val=\"2\"/><w:sz w:val=\"21\"/>"
    "<w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault/></w:docDefaults>";

constexpr std::string_view styles = R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/><w:pPr><w:widowControl w:val="0"/><w:jc w:val="both"/></w:pPr></w:style><w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:link w:val="Heading1Char"/><w:uiPriority w:val="9"/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="340" w:after="330" w:line="578" w:lineRule="auto"/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:b/><w:bCs/><w:kern w:val="44"/><w:sz w:val="44"/><w:szCs w:val="44"/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:link w:val="Heading2Char"/><w:uiPriority w:val="9"/><w:unhideWhenUsed/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="260" w:after="260" w:line="416" w:lineRule="auto"/><w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:rFonts w:asciiTheme="majorHAnsi" w:eastAsiaTheme="majorEastAsia" w:hAnsiTheme="majorHAnsi" w:cstheme="majorBidi"/><w:b/><w:bCs/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style><w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont"><w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/><w:unhideWhenUsed/></w:style><w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style><w:style w:type="numbering" w:default="1" w:styleId="NoList"><w:name w:val="No List"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style><w:style w:type="paragraph" w:styleId="Header"><w:name w:val="header"/><w:basedOn w:val="Normal"/><w:link w:val="HeaderChar"/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:rsid w:val="00C21A5E"/><w:pPr><w:pBdr><w:bottom w:val="single" w:sz="6" w:space="1" w:color="auto"/></w:pBdr><w:tabs><w:tab w:val="center" w:pos="4153"/><w:tab w:val="right" w:pos="8306"/></w:tabs><w:snapToGrid w:val="0"/><w:jc w:val="center"/></w:pPr><w:rPr><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:style><w:style w:type="character" w:customStyle="1" w:styleId="HeaderChar"><w:name w:val="页眉 字符"/><w:basedOn w:val="DefaultParagraphFont"/><w:link w:val="Header"/><w:uiPriority w:val="99"/><w:rsid w:val="00C21A5E"/><w:rPr><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="Footer"><w:name w:val="footer"/><w:basedOn w:val="Normal"/><w:link w:val="FooterChar"/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:rsid w:val="00C21A5E"/><w:pPr><w:tabs><w:tab w:val="center" w:pos="4153"/><w:tab w:val="right" w:pos="8306"/></w:tabs><w:snapToGrid w:val="0"/><w:jc w:val="left"/></w:pPr><w:rPr><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:style><w:style w:type="character" w:customStyle="1" w:styleId="FooterChar"><w:name w:val="页脚 字符"/><w:basedOn w:val="DefaultParagraphFont"/><w:link w:val="Footer"/><w:uiPriority w:val="99"/><w:rsid w:val="00C21A5E"/><w:rPr><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:style><w:style w:type="character" w:customStyle="1" w:styleId="Heading1Char"><w:name w:val="标题 1 字符"/><w:basedOn w:val="DefaultParagraphFont"/><w:link w:val="Heading1"/><w:uiPriority w:val="9"/><w:rPr><w:b/><w:bCs/><w:kern w:val="44"/><w:sz w:val="44"/><w:szCs w:val="44"/></w:rPr></w:style><w:style w:type="character" w:customStyle="1" w:styleId="Heading2Char"><w:name w:val="标题 2 字符"/><w:basedOn w:val="DefaultParagraphFont"/><w:link w:val="Heading2"/><w:uiPriority w:val="9"/><w:rPr><w:rFonts w:asciiTheme="majorHAnsi" w:eastAsiaTheme="majorEastAsia" w:hAnsiTheme="majorHAnsi" w:cstheme="majorBidi"/><w:b/><w:bCs/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:link w:val="TitleChar"/><w:uiPriority w:val="10"/><w:qFormat/><w:pPr><w:spacing w:before="240" w:after="60"/><w:jc w:val="center"/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:rFonts w:asciiTheme="majorHAnsi" w:eastAsiaTheme="majorEastAsia" w:hAnsiTheme="majorHAnsi" w:cstheme="majorBidi"/><w:b/><w:bCs/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style><w:style w:type="character" w:customStyle="1" w:styleId="TitleChar"><w:name w:val="标题 字符"/><w:basedOn w:val="DefaultParagraphFont"/><w:link w:val="Title"/><w:uiPriority w:val="10"/><w:rPr><w:rFonts w:asciiTheme="majorHAnsi" w:eastAsiaTheme="majorEastAsia" w:hAnsiTheme="majorHAnsi" w:cstheme="majorBidi"/><w:b/><w:bCs/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style><w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/><w:basedOn w:val="TableNormal"/><w:uiPriority w:val="39"/><w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders></w:tblPr></w:style><w:style w:type="character" w:styleId="Hyperlink"><w:name w:val="Hyperlink"/><w:basedOn w:val="DefaultParagraphFont"/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:rPr><w:color w:val="0563C1" w:themeColor="hyperlink"/><w:u w:val="single"/></w:rPr></w:style><w:style w:type="character" w:styleId="Strong"><w:name w:val="Strong"/><w:basedOn w:val="DefaultParagraphFont"/><w:uiPriority w:val="22"/><w:qFormat/><w:rPr><w:b/><w:bCs/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="ListParagraph"><w:name w:val="List Paragraph"/><w:basedOn w:val="Normal"/><w:uiPriority w:val="34"/><w:qFormat/><w:pPr><w:ind w:firstLineChars="200" w:firstLine="420"/></w:pPr></w:style>)";

}  // namespace

std::string styles_xml() {
    std::string out(xml_declaration);
    out += "<w:styles xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
           " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
           " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
           " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
           " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\" mc:Ignorable=\"w14 w15\">";
    out += defaults;
    out += "<w:latentStyles w:defLockedState=\"0\" w:defUIPriority=\"99\" w:defSemiHidden=\"0\""
           " w:defUnhideWhenUsed=\"0\" w:defQFormat=\"0\" w:count=\"376\">";
    for (const Latent& l : latent_styles) {
        out += "<w:lsdException w:name=\"";
        out += l.name;
        out += '"';
        if (l.hidden) out += " w:semiHidden=\"1\"";
        if (l.priority) out += " w:uiPriority=\"" + std::to_string(l.priority) + "\"";
        if (l.hidden) out += " w:unhideWhenUsed=\"1\"";
        if (l.quick) out += " w:qFormat=\"1\"";
        out += "/>";
    }
    out += "</w:latentStyles>";
    out += styles;
    out += "</w:styles>";
    return out;
}

}  // namespace kestrane::bench
