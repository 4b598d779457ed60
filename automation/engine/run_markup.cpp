#include "automation/engine/run_markup.h"

#include <algorithm>
#include <cstring>

namespace kestrane::engine {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* local_name(InsertPiece::Kind kind) {
    switch (kind) {
        case InsertPiece::Kind::tab: return "tab";
        case InsertPiece::Kind::line_break: return "br";
        case InsertPiece::Kind::no_break_hyphen: return "noBreakHyphen";
        case InsertPiece::Kind::soft_hyphen: return "softHyphen";
        default: return "t";
    }
}

}  // namespace

std::string prefix_of(pugi::xml_node element) {
    const char* name = element.name();
    const char* colon = std::strchr(name, ':');
    return colon ? std::string(name, colon + 1 - name) : std::string();
}

void keep_blanks(pugi::xml_node text_element, std::string_view text) {
    if (std::none_of(text.begin(), text.end(), is_blank)) return;
    if (!text_element.attribute("xml:space")) text_element.append_attribute("xml:space");
    text_element.attribute("xml:space").set_value("preserve");
}

bool holds_only_properties(pugi::xml_node run) {
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            const char* name = child.name();
            const char* colon = std::strchr(name, ':');
            if (std::strcmp(colon ? colon + 1 : name, "rPr") != 0) return false;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            std::string_view value = child.value();
            if (!std::all_of(value.begin(), value.end(), is_blank)) return false;
        }
    }
    return true;
}

void move_following(pugi::xml_node node, pugi::xml_node to) {
    for (pugi::xml_node next = node.next_sibling(); next;) {
        pugi::xml_node moving = next;
        next = next.next_sibling();
        to.append_move(moving);
    }
}

pugi::xml_node insert_pieces(pugi::xml_node run, pugi::xml_node before, const std::vector<InsertPiece>& pieces,
                             std::string_view text_name) {
    const std::string prefix = prefix_of(run);
    pugi::xml_node last;
    for (const InsertPiece& piece : pieces) {
        if (piece.kind == InsertPiece::Kind::text && piece.text.empty()) continue;
        pugi::xml_node added;
        if (piece.kind == InsertPiece::Kind::copy) {
            added = before ? run.insert_copy_before(piece.node, before) : run.append_copy(piece.node);
        } else {
            const std::string name =
                prefix + (piece.kind == InsertPiece::Kind::text ? std::string(text_name) : local_name(piece.kind));
            added = before ? run.insert_child_before(name.c_str(), before) : run.append_child(name.c_str());
            if (piece.kind == InsertPiece::Kind::text) {
                added.append_child(pugi::node_pcdata).set_value(piece.text.c_str());
                keep_blanks(added, piece.text);
            }
        }
        last = added;
    }
    return last;
}

}  // namespace kestrane::engine
