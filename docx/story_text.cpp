/*
 * Walks a story's pugixml tree in document order and hands each element to TextRules, which
 * answers whether to descend, read its text children or skip it. NodeAttributes gives the rules
 * namespace-aware attribute lookup on the current element through the reader's NamespaceScope.
 * Every entered element is left after its subtree. rules_.end is called only for elements whose
 * children were walked.
 */
#include "docx/story_text.h"

namespace kestrane::docx {

namespace {

class NodeAttributes : public AttributeLookup {
public:
    NodeAttributes(const NamespaceScope& scope, pugi::xml_node element) : scope_(scope), element_(element) {}
    std::string_view find(Ns ns, std::string_view local) const override {
        return scope_.attribute(element_, ns, local);
    }

private:
    const NamespaceScope& scope_;
    pugi::xml_node element_;
};

}  // namespace

void StoryReader::read(pugi::xml_node story, StorySink& sink) {
    // The rules get the sink before the walk, so they can pass on what they find as the walk goes.
    rules_.begin_story(sink);
    scope_.reset_to(story);
    std::size_t mark = scope_.enter(story);
    children(story);
    scope_.leave(mark);
}

void StoryReader::children(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t mark = scope_.enter(child);
        // NodeAttributes is a temporary that refers to scope_, so it is valid only during this
        // call.
        switch (rules_.start(scope_.name(child), child, NodeAttributes(scope_, child))) {
            case Descend::children:
                children(child);
                // end pairs only with Descend::children; elements read for text or skipped get no
                // end call.
                rules_.end();
                break;
            case Descend::text:
                // Only pcdata and cdata children are passed on; comments and nested elements under
                // a text element are ignored.
                for (pugi::xml_node text = child.first_child(); text; text = text.next_sibling())
                    if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata)
                        rules_.text(text, text.value());
                break;
            case Descend::skip:
                break;
        }
        scope_.leave(mark);
    }
}

}  // namespace kestrane::docx
