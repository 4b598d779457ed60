#pragma once
// Writes the paragraphs and runs of one story (body, header or footer) the way a word
// processor stores them: revision ids on paragraphs and runs, words of one sentence split
// over runs of differing formatting, eastAsia font hints on Chinese runs.
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus_random.h"
#include "bench/corpus_text.h"

namespace kestrane::bench {

struct RunFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string_view color;  // hex RGB, empty for the style's colour
    int half_points = 0;     // font size, 0 for the style's size
    bool east_asian = false;
};

struct ParagraphFormat {
    std::string_view style;      // style id, empty for Normal
    std::string_view justify;    // "center", "both", ... or empty
    std::string section;         // a whole w:sectPr closing a section here, or empty
    bool list_item = false;      // an item of the document's numbered list
};

// Direct formatting that some documents carry on every run (a font and size set for the
// whole text by hand), or none.
struct HouseFormat {
    std::string_view fonts;  // attributes of w:rFonts, or empty
    int half_points = 0;
};

class StoryWriter {
public:
    StoryWriter(CorpusRandom& random, const std::vector<std::string>& revisions,
                HouseFormat house = {});

    void open_paragraph(const ParagraphFormat& format = {});
    void close_paragraph();
    void run(std::string_view text, const RunFormat& format);
    void words(const std::vector<Word>& words);  // runs of random length and formatting
    void raw(std::string_view xml) { out_ += xml; }

    // A format drawn at random, plain about half the time.
    RunFormat random_format(bool east_asian);

    // One of the document's revision ids, drawn at random.
    const std::string& revision() { return revisions_[random_.below(revisions_.size())]; }

    std::string& xml() { return out_; }
    std::size_t characters() const { return characters_; }

private:
    CorpusRandom& random_;
    const std::vector<std::string>& revisions_;
    HouseFormat house_;
    std::string out_;
    std::size_t characters_ = 0;
};

}  // namespace kestrane::bench
