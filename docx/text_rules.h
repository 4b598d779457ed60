#pragma once
// The rules of the text model, as a machine fed one element at a time, so that the tree
// walk (which knows the nodes) and the streaming scan (which builds no tree) apply the
// very same rules. See story_text.h for what the rules are.
#include <span>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "docx/story_sink.h"
#include "docx/xml/namespaces.h"

namespace kestrane::docx {

// What the feeder does with the element that just started.
enum class Descend {
    skip,      // nothing below it matters; no end() follows
    children,  // feed its child elements, then call end()
    text,      // feed its character data through text(); no end() follows
};

// A child that start() answers, in its context, without a word to the sink and without
// changing anything.
struct QuietRule {
    std::string_view local;  // in the WordprocessingML namespace
    Descend descend;
};

// How start() reads a paragraph (w:p) and its runs (w:r), for a feeder that reads a whole
// paragraph first and then feeds only what matters. Starting and ending a run hands
// nothing on, so a run that holds only quiet children need not be fed at all. Every
// other WordprocessingML child start() answers with Descend::skip, except the kept ones.
struct ParagraphShape {
    std::string_view paragraph, run;
    std::span<const QuietRule> paragraph_quiet, run_quiet;
    std::span<const std::string_view> paragraph_kept, run_kept;
};

class TextRules {
public:
    // Starts a story; the story element itself is not fed.
    void begin_story(StorySink& sink);
    // node is the element (null when there is no tree); it reaches the sink unchanged.
    Descend start(const QName& name, pugi::xml_node node, const AttributeLookup& attributes);
    void end();
    // Character data of an element that start() answered with Descend::text.
    void text(pugi::xml_node node, std::string_view text);
    // Whether a paragraph started now is read as paragraph_shape() says: in a block, with
    // no field in its code part. It changes only where start() answers Descend::children
    // and at end().
    bool paragraph_shape_holds() const {
        return !contexts_.empty() && contexts_.back() == Context::block && in_code_ == 0;
    }
    static const ParagraphShape& paragraph_shape();

private:
    enum class Context : unsigned char { block, paragraph, inline_content, run, alternate_block, alternate_inline, chosen };
    void field_char(std::string_view type);

    std::vector<Context> contexts_;
    std::vector<bool> fields_;  // open complex fields, innermost last; true while in code
    int in_code_ = 0;           // how many open fields are in their code part
    StorySink* sink_ = nullptr;
};

}  // namespace kestrane::docx
