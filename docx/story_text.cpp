#include "docx/story_text.h"

namespace kestrane::docx {

namespace {

bool any_of(std::string_view local, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (local == n) return true;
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

void StoryReader::read(pugi::xml_node story, StorySink& sink) {
    sink_ = &sink;
    fields_.clear();
    in_code_ = 0;
    scope_.reset_to(story);
    std::size_t mark = scope_.enter(story);
    block(story);
    scope_.leave(mark);
    sink_ = nullptr;
}

pugi::xml_node StoryReader::first_choice(pugi::xml_node alternate_content) {
    for (pugi::xml_node child = alternate_content.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t mark = scope_.enter(child);
        QName q = scope_.name(child);
        scope_.leave(mark);
        if (q.ns == Ns::mc && q.local == "Choice") return child;
    }
    return {};
}

void StoryReader::block(pugi::xml_node container) {
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t mark = scope_.enter(child);
        QName q = scope_.name(child);
        if (q.ns == Ns::w) {
            if (q.local == "p") paragraph(child);
            else if (is_block_container(q.local)) block(child);
        } else if (q.ns == Ns::mc && q.local == "AlternateContent") {
            if (pugi::xml_node choice = first_choice(child)) {
                std::size_t inner = scope_.enter(choice);
                block(choice);
                scope_.leave(inner);
            }
        }
        scope_.leave(mark);
    }
}

void StoryReader::paragraph(pugi::xml_node element) {
    sink_->begin_paragraph(element);
    inline_content(element);
    sink_->end_paragraph();
}

void StoryReader::inline_content(pugi::xml_node container) {
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t mark = scope_.enter(child);
        QName q = scope_.name(child);
        if (q.ns == Ns::w) {
            if (q.local == "r") run(child);
            else if (is_inline_container(q.local)) inline_content(child);
        } else if (q.ns == Ns::mc && q.local == "AlternateContent") {
            if (pugi::xml_node choice = first_choice(child)) {
                std::size_t inner = scope_.enter(choice);
                inline_content(choice);
                scope_.leave(inner);
            }
        }
        scope_.leave(mark);
    }
}

void StoryReader::run(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t mark = scope_.enter(child);
        QName q = scope_.name(child);
        if (q.ns == Ns::w) {
            if (q.local == "fldChar") {
                field_char(child);
            } else if (in_code_ == 0) {
                if (q.local == "t") {
                    for (pugi::xml_node text = child.first_child(); text; text = text.next_sibling())
                        if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata)
                            sink_->segment(text, SegmentKind::text, text.value());
                } else if (q.local == "tab" || q.local == "ptab") {
                    sink_->segment(child, SegmentKind::tab, "\t");
                } else if (q.local == "br" || q.local == "cr") {
                    sink_->segment(child, SegmentKind::line_break, "\n");
                }
            }
        }
        scope_.leave(mark);
    }
}

void StoryReader::field_char(pugi::xml_node element) {
    std::string_view type = scope_.attribute(element, Ns::w, "fldCharType");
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
