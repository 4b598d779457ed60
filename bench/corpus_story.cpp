/*
 * StoryWriter builds a story's WordprocessingML by appending paragraph and run markup to its own
 * string. It draws paragraph ids and formatting from the shared CorpusRandom and stamps each
 * element with a revision id. A story is written by calling open_paragraph, then run or words,
 * then close_paragraph. The writer counts text bytes in characters_ as it goes.
 */
#include "bench/corpus_story.h"

#include "bench/corpus_xml.h"

namespace kestrane::bench {

namespace {

constexpr std::string_view colors[] = {"C00000", "1F4E79", "2E74B5", "385623", "7030A0", "FF0000"};
// Sizes are in half-points, so 21 is 10.5 pt.
constexpr int sizes[] = {18, 21, 24, 28, 32};

}  // namespace

StoryWriter::StoryWriter(CorpusRandom& random, const std::vector<std::string>& revisions,
                         HouseFormat house)
    : random_(random), revisions_(revisions), house_(house) {}

void StoryWriter::open_paragraph(const ParagraphFormat& format) {
    const std::string& r = revision();
    // The mask keeps paraId below 0x80000000. rsidRDefault is always the root revision, while
    // rsidR and rsidP share one revision drawn for this paragraph.
    out_ += "<w:p w14:paraId=\"" + hex8(random_.next() & 0x7FFFFFFF) +
            "\" w14:textId=\"77777777\" w:rsidR=\"" + r + "\" w:rsidRDefault=\"" + revisions_[0] +
            "\" w:rsidP=\"" + r + "\">";
    // A paragraph with no properties gets no pPr element at all.
    if (format.style.empty() && format.justify.empty() && format.section.empty() && !format.list_item)
        return;
    out_ += "<w:pPr>";
    // Children are appended in the schema's order, so section markup has to stay last.
    if (!format.style.empty()) out_ += "<w:pStyle w:val=\"" + std::string(format.style) + "\"/>";
    // List items are always level 0 of numId 1, and firstLineChars 0 clears any first-line indent
    // given in characters.
    if (format.list_item)
        out_ += "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr><w:ind w:firstLineChars=\"0\"/>";
    if (!format.justify.empty()) out_ += "<w:jc w:val=\"" + std::string(format.justify) + "\"/>";
    out_ += format.section;
    out_ += "</w:pPr>";
}

void StoryWriter::close_paragraph() { out_ += "</w:p>"; }

void StoryWriter::run(std::string_view text, const RunFormat& format) {
    RunFormat f = format;
    // Zero means no size was given, so the house size is used. If that is also zero, no sz is
    // written.
    if (!f.half_points) f.half_points = house_.half_points;
    out_ += "<w:r w:rsidRPr=\"" + revision() + "\">";
    // When nothing is set, the empty rPr element is skipped entirely.
    bool any = f.bold || f.italic || f.underline || !f.color.empty() || f.half_points || f.east_asian ||
               !house_.fonts.empty();
    if (any) {
        out_ += "<w:rPr>";
        if (f.east_asian || !house_.fonts.empty()) {
            out_ += "<w:rFonts";
            // The house fonts string is inserted as raw attribute text.
            if (!house_.fonts.empty()) out_ += " " + std::string(house_.fonts);
            if (f.east_asian) out_ += " w:hint=\"eastAsia\"";
            out_ += "/>";
        }
        if (f.bold) out_ += "<w:b/><w:bCs/>";
        if (f.italic) out_ += "<w:i/><w:iCs/>";
        if (!f.color.empty()) out_ += "<w:color w:val=\"" + std::string(f.color) + "\"/>";
        if (f.half_points) {
            std::string size = std::to_string(f.half_points);
            out_ += "<w:sz w:val=\"" + size + "\"/><w:szCs w:val=\"" + size + "\"/>";
        }
        if (f.underline) out_ += "<w:u w:val=\"single\"/>";
        out_ += "</w:rPr>";
    }
    // Edge spaces would otherwise be dropped by readers, so xml:space is set only when the text
    // starts or ends with a space.
    bool preserve = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    out_ += preserve ? "<w:t xml:space=\"preserve\">" : "<w:t>";
    append_escaped(out_, text);
    out_ += "</w:t></w:r>";
    // This counts bytes of the unescaped text, not characters.
    characters_ += text.size();
}

RunFormat StoryWriter::random_format(bool east_asian) {
    RunFormat f;
    f.east_asian = east_asian;
    // Half of all runs stay plain apart from the script hint. The other half decide each property
    // independently.
    if (random_.percent(50)) return f;
    f.bold = random_.percent(40);
    f.italic = random_.percent(30);
    f.underline = random_.percent(10);
    if (random_.percent(35)) f.color = colors[random_.below(std::size(colors))];
    if (random_.percent(30)) f.half_points = sizes[random_.below(std::size(sizes))];
    return f;
}

// Consecutive words of the same script join the current run with a 75% chance at each step, so run
// boundaries vary. For example, three Latin words followed by one Chinese word give between two
// and four runs.
void StoryWriter::words(const std::vector<Word>& words) {
    std::size_t i = 0;
    while (i < words.size()) {
        bool east_asian = words[i].east_asian;
        std::string text = words[i++].text;
        while (i < words.size() && words[i].east_asian == east_asian && random_.percent(75))
            text += words[i++].text;
        // Spelling markers wrap only non-East-Asian runs, about 8% of them.
        bool spelling = !east_asian && random_.percent(8);
        if (spelling) out_ += "<w:proofErr w:type=\"spellStart\"/>";
        run(text, random_format(east_asian));
        if (spelling) out_ += "<w:proofErr w:type=\"spellEnd\"/>";
    }
}

}  // namespace kestrane::bench
