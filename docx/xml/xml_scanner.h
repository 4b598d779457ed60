#pragma once
// A streaming pass over UTF-8 XML that builds no tree: the handler hears of each element
// and says whether its content matters. Used where a part is only read, never changed,
// and speed counts. It reads text as the tree parser does with kPartParseOptions:
// entities and character references decoded, line ends normalised, CDATA kept, and a
// whitespace-only piece of character data kept only when it is the element's only one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/expected.h"
#include "docx/xml/masked_text.h"

namespace kestrane::docx {

struct RawAttribute {
    std::string_view name;
    std::string_view value;  // as written, entities not decoded
};

class ScanHandler {
public:
    enum class Interest {
        skip,      // scan past its content unseen; no end() follows
        children,  // report its child elements, then end()
        text,      // report its character data through text(); no end() follows
    };
    // name and the attributes point into the scanned text; text() pieces may not (they
    // are decoded when they hold references or line ends to normalise).
    virtual Interest start(std::string_view name, const std::vector<RawAttribute>& attributes) = 0;
    virtual void end() = 0;
    virtual void text(std::string_view piece) = 0;

    // An element the scanner may read whole and hand over at once, through whole(), instead
    // of element by element: one named prefix:outer whose content has this shape. Its
    // children, and the children of its children named prefix:inner, are each
    //  - quiet: listed for their level, their answer known; start() would give it and
    //    change and hand on nothing. Passed over, or read as one plain piece of text (no
    //    reference, line end to normalise, comment or child element in it);
    //  - prefix:inner (children of the outer element only), read the same way one level
    //    down; reported only when it holds a handed-over child, its start then placed
    //    just before the first (the pieces of text need no start);
    //  - any other element named with the prefix and not kept for its level: handed over
    //    (start() would answer skip), its content passed over unseen.
    // No element in it may carry an attribute that could declare a namespace, so the
    // prefix keeps its meaning. Whatever else it holds (a kept child, one of another
    // prefix, markup, a damage, a depth near the limit), the element is scanned as any
    // other, as if the shape were not there; so it is too where the scanner no longer
    // tries (most of a text's elements of the shape were not).
    struct QuietChild {
        std::string_view local;
        Interest interest;  // skip or text
    };
    struct WholeShape {
        std::string_view prefix;  // empty: nothing is read whole
        std::string_view outer, inner;
        std::span<const QuietChild> outer_quiet, inner_quiet;
        std::span<const std::string_view> outer_kept, inner_kept;
    };
    // What an element read whole held, in document order: starts (the element itself and
    // reported inner ones) and handed-over children with their attributes, the ends of the
    // started ones, and the pieces of text read.
    struct WholeEvent {
        enum class Kind : unsigned char { start, end, element, text } kind;
        std::string_view value;           // the local name (start, element) or the piece (text)
        std::uint32_t first = 0, last = 0;  // the attributes (start, element) among whole()'s
    };
    const WholeShape& whole_shape() const { return whole_shape_; }
    // An element of whole_shape() read whole; never called while the shape is empty.
    virtual void whole(std::span<const WholeEvent> events, std::span<const RawAttribute> attributes) {
        (void)events, (void)attributes;
    }

protected:
    ~ScanHandler() = default;
    WholeShape whole_shape_;
};

// Whether the bytes are UTF-8 (or ASCII) XML as far as the scanner is concerned: no
// UTF-16 or UTF-32 byte order mark or zero bytes at the start.
bool scannable(std::string_view xml);

class XmlScanner {
public:
    // Malformed XML, a document type declaration, an entity reference other than the
    // predefined ones and character references, or element nesting deeper than
    // max_depth, is damaged. Takes a string
    // so that the text is known to end in a NUL, which bounds the inner loops.
    Expected<void> scan(const std::string& xml, ScanHandler& handler, int max_depth);

private:
    // Past the end tag of the element open_[depth - 1], whose start tag ends before p;
    // null when the XML is damaged first.
    const char* skip_element(const char* p, const char* end, std::size_t depth, std::size_t max_depth);
    // Past the element whose name begins at name, start tag and all, unseen (its name is
    // open_[depth] while its content is passed over);
    // null when the XML is damaged first.
    const char* pass_element(const char* name, const char* end, std::size_t depth, std::size_t max_depth);
    // Past the rest of a start tag (its attributes, after the name, into attributes, and its
    // ">" or "/>"); null when the XML is damaged first.
    const char* tag_rest(const char* p, const char* end, std::vector<RawAttribute>& attributes, bool& self_closing);
    // Past the element of the handler's whole shape whose name ends at p (its name is
    // open_[depth] while it is read), handed over; null, having handed over nothing, when
    // it is not of the shape or its depth could pass max_depth.
    const char* read_whole(const char* p, const char* end, std::size_t depth, std::size_t max_depth,
                           std::string_view name, ScanHandler& handler);
    // The character data of the text element being read comes in pieces, split by
    // comments, CDATA sections and child elements.
    void add_plain(std::string_view raw);
    void add_coded(std::string_view raw);
    void add_cdata(std::string_view raw);
    void add_element();
    void keep_first();
    void finish_text(ScanHandler& handler);

    MaskedText text_;
    std::vector<std::string_view> open_;  // names of the open elements, max_depth at most
    std::vector<RawAttribute> attributes_;
    std::vector<ScanHandler::WholeEvent> events_;  // of the element read whole
    std::vector<RawAttribute> whole_attributes_;
    std::size_t read_whole_ = 0, declined_ = 0, not_tried_ = 0;  // elements of the shape in this text
    // The quiet children of the whole shape as written with no attributes, for each level,
    // compared eight bytes at once: prefix, ":" and local name (seven bytes at most).
    struct QuietTag {
        std::uint64_t bytes = 0, keep = 0;
        std::size_t size = 0;
        const ScanHandler::QuietChild* child = nullptr;
    };
    void learn_quiet_tags(const ScanHandler::WholeShape& shape);
    std::array<std::vector<QuietTag>, 2> quiet_tags_;
    std::string quiet_prefix_;  // the shape they were made for
    const ScanHandler::QuietChild* quiet_outer_ = nullptr;
    const ScanHandler::QuietChild* quiet_inner_ = nullptr;
    // A lone first piece needing no decoding is passed on from the source as it stands;
    // the rest are decoded into pieces_.
    std::string_view first_;
    bool has_first_ = false;
    std::string pieces_;
    std::vector<std::size_t> piece_ends_;
    std::vector<bool> piece_blank_;      // whitespace-only pcdata (CDATA never counts)
};

}  // namespace kestrane::docx
