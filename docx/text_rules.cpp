#include "docx/text_rules.h"

#include <initializer_list>

#include "docx/story_sink.h"

namespace kestrane::docx {

namespace {

// Names are short: a plain loop is quicker here than a call to memcmp.
inline bool eq(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool any_of(std::string_view local, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (eq(local, n)) return true;
    return false;
}

// Containers whose children are read as if they stood in the container's place.
bool is_block_container(std::string_view local) {
    return any_of(local, {"tbl", "tr", "tc", "sdt", "sdtContent", "customXml", "ins", "moveTo"});
}

bool is_inline_container(std::string_view local) {
    return any_of(local, {"hyperlink", "fldSimple", "smartTag", "sdt", "sdtContent", "customXml", "ins",
                          "moveTo", "dir", "bdo"});
}

}  // namespace

void TextRules::begin_story(StorySink& sink) {
    sink_ = &sink;
    contexts_.assign(1, Context::block);
    fields_.clear();
    in_code_ = 0;
}

Descend TextRules::start(const QName& name, pugi::xml_node node, const AttributeLookup& attributes) {
    const bool w = name.ns == Ns::w;
    const bool alternate = name.ns == Ns::mc && name.local == "AlternateContent";
    switch (contexts_.back()) {
        case Context::block:
            if (w && name.local == "p") {
                sink_->begin_paragraph(node);
                contexts_.push_back(Context::paragraph);
            } else if (w && is_block_container(name.local)) {
                contexts_.push_back(Context::block);
            } else if (alternate) {
                contexts_.push_back(Context::alternate_block);
            } else {
                return Descend::skip;
            }
            return Descend::children;

        case Context::paragraph:
        case Context::inline_content:
            if (w && name.local == "r") {
                contexts_.push_back(Context::run);
            } else if (w && is_inline_container(name.local)) {
                contexts_.push_back(Context::inline_content);
            } else if (alternate) {
                contexts_.push_back(Context::alternate_inline);
            } else {
                if (in_code_ == 0 && !(w && name.local == "pPr")) sink_->inline_element(node, name, attributes, false);
                return Descend::skip;
            }
            return Descend::children;

        case Context::alternate_block:
        case Context::alternate_inline:
            // Only the first mc:Choice counts; mc:Fallback and later choices are left out.
            if (name.ns == Ns::mc && name.local == "Choice") {
                Context inner = contexts_.back() == Context::alternate_block ? Context::block : Context::inline_content;
                contexts_.back() = Context::chosen;
                contexts_.push_back(inner);
                return Descend::children;
            }
            return Descend::skip;

        case Context::chosen:
            return Descend::skip;

        case Context::run:
            if (w && name.local == "fldChar") {
                field_char(attributes.find(Ns::w, "fldCharType"));
                return Descend::skip;
            }
            if (in_code_ > 0) return Descend::skip;
            if (w && name.local == "t") return Descend::text;
            if (!(w && name.local == "rPr")) sink_->inline_element(node, name, attributes, true);
            if (w) {
                if (name.local == "tab" || name.local == "ptab") sink_->segment(node, SegmentKind::tab, "\t");
                else if (name.local == "br" || name.local == "cr") sink_->segment(node, SegmentKind::line_break, "\n");
            }
            return Descend::skip;
    }
    return Descend::skip;
}

void TextRules::end() {
    if (contexts_.size() <= 1) return;
    if (contexts_.back() == Context::paragraph) sink_->end_paragraph();
    contexts_.pop_back();
}

void TextRules::text(pugi::xml_node node, std::string_view text) {
    sink_->segment(node, SegmentKind::text, text);
}

void TextRules::field_char(std::string_view type) {
    if (type == "begin") {
        fields_.push_back(true);
        ++in_code_;
    } else if (type == "separate") {
        if (!fields_.empty() && fields_.back()) {
            fields_.back() = false;
            --in_code_;
        }
    } else if (type == "end") {
        if (!fields_.empty()) {
            if (fields_.back()) --in_code_;
            fields_.pop_back();
        }
    }
}

}  // namespace kestrane::docx
