#include "automation/engine/tracked_edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "automation/engine/paragraph_edit.h"

namespace kestrane::engine {

namespace {

bool has_local_name(pugi::xml_node element, const char* local) {
    const char* name = element.name();
    const char* colon = std::strchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node run_properties(pugi::xml_node run) {
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && has_local_name(child, "rPr")) return child;
    return {};
}

// A new run right after `run`, with its attributes and properties.
pugi::xml_node sibling_run(pugi::xml_node run, pugi::xml_node after) {
    pugi::xml_node copy = run.parent().insert_child_after(run.name(), after);
    for (pugi::xml_attribute a = run.first_attribute(); a; a = a.next_attribute()) copy.append_copy(a);
    if (pugi::xml_node properties = run_properties(run)) copy.append_copy(properties);
    return copy;
}

void remove_if_empty(pugi::xml_node run) {
    if (holds_only_properties(run)) run.parent().remove_child(run);
}

// The covered part of one segment, moved into a run of its own right where it stood
// (text as w:delText); what followed it in its run goes into another run after that.
pugi::xml_node isolate(const MatchSegment& s, std::size_t lo, std::size_t hi) {
    if (s.kind != PositionKind::text) {
        pugi::xml_node element = s.node;
        pugi::xml_node run = element.parent();
        pugi::xml_node deleted = sibling_run(run, run);
        if (element.next_sibling()) move_following(element, sibling_run(run, deleted));
        deleted.append_move(element);
        remove_if_empty(run);
        return deleted;
    }
    pugi::xml_node node = s.node;
    pugi::xml_node text = node.parent();
    pugi::xml_node run = text.parent();
    const std::string value = node.value();
    const std::string head = value.substr(0, lo), covered = value.substr(lo, hi - lo), tail = value.substr(hi);

    pugi::xml_node deleted = sibling_run(run, run);
    pugi::xml_node del_text = deleted.append_child((prefix_of(run) + "delText").c_str());
    del_text.append_child(pugi::node_pcdata).set_value(covered.c_str());
    keep_blanks(del_text, covered);

    const bool rest_of_text = !tail.empty() || node.next_sibling();
    if (rest_of_text || text.next_sibling()) {
        pugi::xml_node rest = sibling_run(run, deleted);
        if (rest_of_text) {
            pugi::xml_node t = rest.append_child(text.name());
            if (!tail.empty()) {
                t.append_child(pugi::node_pcdata).set_value(tail.c_str());
                keep_blanks(t, tail);
            }
            move_following(node, t);
        }
        move_following(text, rest);
    }
    if (head.empty()) {
        text.remove_child(node);
        if (!text.first_child()) run.remove_child(text);
    } else {
        node.set_value(head.c_str());
    }
    remove_if_empty(run);
    return deleted;
}

// The namespace URI bound to the default prefix where `element` stands.
const char* default_namespace(pugi::xml_node element) {
    for (pugi::xml_node n = element; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute("xmlns")) return a.value();
    return "";
}

// A w:del or w:ins named in the run's vocabulary, with a new id, the author and the date.
pugi::xml_node change(pugi::xml_node parent, pugi::xml_node where, bool before, const char* local,
                      pugi::xml_node run, RevisionMarks& marks) {
    std::string prefix = prefix_of(run);
    const std::string name = prefix + local;
    pugi::xml_node element =
        before ? parent.insert_child_before(name.c_str(), where) : parent.insert_child_after(name.c_str(), where);
    if (prefix.empty()) {
        // Attributes take no default namespace: the element binds a prefix for its own.
        prefix = "w:";
        element.append_attribute("xmlns:w").set_value(default_namespace(parent));
    }
    element.append_attribute((prefix + "id").c_str()).set_value(marks.next_id());
    element.append_attribute((prefix + "author").c_str()).set_value(marks.author().c_str());
    element.append_attribute((prefix + "date").c_str()).set_value(marks.date().c_str());
    return element;
}

// The run holding a segment.
pugi::xml_node run_of(const MatchSegment& s) {
    return s.kind == PositionKind::text ? s.node.parent().parent() : s.node.parent();
}

// The insertion by `author` that directly holds the run, or null.
pugi::xml_node own_insertion(pugi::xml_node run, const std::string& author) {
    pugi::xml_node parent = run.parent();
    if (!has_local_name(parent, "ins")) return {};
    for (pugi::xml_attribute a = parent.first_attribute(); a; a = a.next_attribute()) {
        const char* colon = std::strchr(a.name(), ':');
        if (std::strcmp(colon ? colon + 1 : a.name(), "author") == 0) return author == a.value() ? parent : pugi::xml_node();
    }
    return {};
}

}  // namespace

void TrackedEdit::replace_range(const MatchParagraph& paragraph, std::size_t begin, std::size_t end,
                                const std::vector<InsertPiece>& pieces, RevisionMarks& marks) {
    const std::vector<const MatchSegment*> covered = covered_segments(paragraph, begin, end);
    if (covered.empty()) return;

    // Text this author inserted, as a tracked change, is simply changed: deleting one's
    // own insertion leaves nothing to record.
    std::vector<pugi::xml_node> insertions;
    for (const MatchSegment* s : covered) {
        pugi::xml_node insertion = own_insertion(run_of(*s), marks.author());
        if (!insertion) {
            insertions.clear();
            break;
        }
        insertions.push_back(insertion);
    }
    if (!insertions.empty()) {
        engine::replace_range(paragraph, begin, end, pieces);
        // An insertion left empty goes; each once, as a removed node's handle is dead.
        std::sort(insertions.begin(), insertions.end());
        insertions.erase(std::unique(insertions.begin(), insertions.end()), insertions.end());
        for (pugi::xml_node insertion : insertions)
            if (!insertion.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
                insertion.parent().remove_child(insertion);
        return;
    }

    const MatchSegment& first = *covered.front();
    pugi::xml_node first_run = run_of(first);
    const std::string run_name = first_run.name();
    properties_.reset();
    if (pugi::xml_node properties = run_properties(first_run)) properties_.append_copy(properties);

    std::vector<pugi::xml_node> deletions;  // made for this range
    pugi::xml_node first_deletion;
    for (auto it = covered.rbegin(); it != covered.rend(); ++it) {
        const MatchSegment& s = **it;
        const std::size_t lo = std::max(begin, s.offset) - s.offset;
        const std::size_t hi = std::min(end, s.offset + s.length) - s.offset;
        pugi::xml_node deleted = isolate(s, lo, hi);
        // Next to the deletion made for the following segment, it joins that one.
        pugi::xml_node next = deleted.next_sibling();
        pugi::xml_node deletion;
        if (next && std::find(deletions.begin(), deletions.end(), next) != deletions.end()) {
            deletion = next;
            deletion.prepend_move(deleted);
        } else {
            deletion = change(deleted.parent(), deleted, true, "del", deleted, marks);
            deletion.append_move(deleted);
            deletions.push_back(deletion);
        }
        first_deletion = deletion;
    }

    const bool puts_in = std::any_of(pieces.begin(), pieces.end(), [](const InsertPiece& p) {
        return p.kind != InsertPiece::Kind::text || !p.text.empty();
    });
    if (!puts_in) return;
    pugi::xml_node insertion = change(first_deletion.parent(), first_deletion, false, "ins", first_deletion, marks);
    pugi::xml_node run = insertion.append_child(run_name.c_str());
    if (properties_.first_child()) run.append_copy(properties_.first_child());
    insert_pieces(run, {}, pieces);
}

}  // namespace kestrane::engine
