#pragma once
// Replace-all over the body of a main part held as bytes, without a tree of the whole
// part: each paragraph with a match is parsed on its own, inside copies of the start tags
// around it (so that its namespaces and its place in the text rules are as in the whole
// part), edited by the same code as a whole tree, written out and put in place of its old
// bytes. Every other byte of the part stays as it was.
#include <string>
#include <vector>

#include "docx/story_text.h"
#include "docx/xml/xml_part.h"
#include "automation/engine/main_index.h"
#include "automation/find_codes/replacement_text.h"
#include "automation/engine/story_replace.h"
#include "automation/find_codes/story_search.h"

namespace kestrane::engine {

using namespace automation;  // the matching rules every backend shares

enum class SpliceOutcome {
    unchanged,  // no match; out is untouched
    changed,    // out holds the new part
    needs_tree, // a paragraph read alone did not read as in the whole part; out is untouched
};

class BodySplicer {
public:
    // index must have been built over bytes, with positions known.
    SpliceOutcome replace(const std::string& bytes, const MainIndex& index, StorySearch& search,
                          const ReplacementText& replacement, std::string& out);

private:
    // The paragraph at p, edited, appended to out; false when it reads otherwise alone.
    bool edit(const std::string& bytes, const MainIndex& index, const IndexedParagraph& p,
              std::size_t end, ParagraphReplacer& replacer, std::string& out);

    std::vector<ByteRange> matches_;
    std::string fragment_;
    std::string edited_;
    docx::XmlPart part_;
    docx::StoryReader reader_;
};

}  // namespace kestrane::engine
