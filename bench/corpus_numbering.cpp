// The numbering part: one nine-level list, as a word processor writes it for the default
// numbered-list button with Chinese indents.
#include <string_view>

#include "bench/corpus_parts.h"
#include "bench/corpus_xml.h"

namespace kestrane::bench {

namespace {

// format becomes the level's numFmt and text its lvlText. In lvlText, "%n" stands for the counter
// of level n, counting from 1, so each level shows only its own counter.
struct Level {
    std::string_view format;
    std::string_view text;
};

// The formats repeat decimal, letter, roman every three levels, and the text alternates between
// "." and ")".
constexpr Level levels[9] = {
    {"decimal", "%1."}, {"lowerLetter", "%2)"}, {"lowerRoman", "%3."},
    {"decimal", "%4."}, {"lowerLetter", "%5)"}, {"lowerRoman", "%6."},
    {"decimal", "%7."}, {"lowerLetter", "%8)"}, {"lowerRoman", "%9."},
};

}  // namespace

std::string numbering_xml() {
    std::string out(xml_declaration);
    out += "<w:numbering";
    out += story_namespaces;
    out += "><w:abstractNum w:abstractNumId=\"0\" w15:restartNumberingAfterBreak=\"0\">"
           "<w:nsid w:val=\"5A2B3C4D\"/><w:multiLevelType w:val=\"hybridMultilevel\"/>"
           "<w:tmpl w:val=\"0409000F\"/>";
    for (int i = 0; i < 9; ++i) {
        // Indents are in twentieths of a point and step by 420 per level. For example, ilvl 2 gets
        // left 1260, and the hanging 420 puts its number at 840.
        int left = 420 * (i + 1);
        out += "<w:lvl w:ilvl=\"" + std::to_string(i) + "\" w:tplc=\"" +
               std::string(i == 0 ? "0409000F" : i % 3 == 1 ? "04090019" : i % 3 == 2 ? "0409001B" : "0409000F") +
               "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" + std::string(levels[i].format) +
               "\"/><w:lvlText w:val=\"" + std::string(levels[i].text) + "\"/><w:lvlJc w:val=\"" +
               (i % 3 == 2 ? "right" : "left") + "\"/><w:pPr><w:ind w:left=\"" + std::to_string(left) +
               "\" w:hanging=\"420\"/></w:pPr></w:lvl>";
    }
    // numId 1 is the list instance that StoryWriter's list paragraphs name.
    out += "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
    return out;
}

}  // namespace kestrane::bench
