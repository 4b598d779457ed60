/*
 * Streams over a main document part as a ScanHandler. It keeps a stack of Level frames for the
 * elements it entered, each with the scope mark to return to. start chooses by the top frame
 * whether to enter an element, and end pops that frame and unwinds the scope. References from
 * body-level and paragraph-level w:sectPr fill separate References. Once a paragraph's w:sectPr
 * closes, found_ makes every later element skipped.
 */
#include "docx/section_scan.h"

#include "docx/xml/raw_namespaces.h"

namespace kestrane::docx {

namespace {

bool is_w(QName q, std::string_view local) { return q.ns == Ns::w && q.local == local; }

}  // namespace

void SectionScan::reset() {
    // Leaving to mark 0 drops every binding, so one scan object can be reused across parts.
    scope_.leave(0);
    levels_.clear();
    paragraph_ = References();
    body_ = References();
    filling_ = nullptr;
    body_seen_ = false;
    found_ = false;
}

ScanHandler::Interest SectionScan::start(std::string_view name, const std::vector<RawAttribute>& attributes) {
    // After the first paragraph-level section break has closed, nothing can change the result.
    if (found_) return Interest::skip;
    std::size_t mark = scope_.mark();
    // Declarations on this element are bound before its own name is resolved, since they may
    // define its prefix.
    bind_declarations(scope_, attributes);
    const QName q = scope_.resolve(name);
    auto enter = [&](Frame frame) {
        levels_.push_back({mark, frame});
        return Interest::children;
    };

    // Only a w:document root is followed; any other root is skipped, and the scan finds nothing.
    if (levels_.empty()) {
        if (is_w(q, "document")) return enter(Frame::root);
    } else {
        Level& top = levels_.back();
        switch (top.frame) {
            case Frame::root:
                // Only the first w:body is entered.
                if (!body_seen_ && is_w(q, "body")) {
                    body_seen_ = true;
                    return enter(Frame::body);
                }
                break;
            case Frame::body:
            case Frame::block:
            case Frame::choice:
                if (is_w(q, "p")) return enter(Frame::paragraph);
                if (is_block_container(q)) return enter(Frame::block);
                if (q.ns == Ns::mc && q.local == "AlternateContent") return enter(Frame::alternate);
                // Only direct children of the body count here; each one resets body_ before
                // filling it.
                if (top.frame == Frame::body && is_w(q, "sectPr")) {
                    // The last of the body's own wins, unless a paragraph ends a section.
                    body_ = References();
                    filling_ = &body_;
                    return enter(Frame::section);
                }
                break;
            case Frame::paragraph:
                if (is_w(q, "pPr")) return enter(Frame::properties);
                break;
            case Frame::properties:
                if (is_w(q, "sectPr")) {
                    filling_ = &paragraph_;
                    return enter(Frame::section);
                }
                break;
            case Frame::alternate:
                if (!top.choice_seen && q.ns == Ns::mc && q.local == "Choice") {
                    top.choice_seen = true;
                    return enter(Frame::choice);
                }
                // A later mc:Choice only marks the choice as seen; it, mc:Fallback and other
                // children are skipped.
                if (q.ns == Ns::mc && q.local == "Choice") top.choice_seen = true;
                break;
            case Frame::section:
                // Children of a w:sectPr are read for references but not entered, so their
                // bindings are dropped just below.
                reference(q, attributes);
                break;
        }
    }
    // Skipped elements lose their bindings at once; entered ones keep them until end.
    scope_.leave(mark);
    return Interest::skip;
}

void SectionScan::reference(QName q, const std::vector<RawAttribute>& attributes) {
    const RawAttributes lookup(attributes, scope_);
    std::string_view type = lookup.find(Ns::w, "type"), id = lookup.find(Ns::r, "id");
    // Raw attribute values keep character references, so an '&' flags the References rather than
    // being decoded here.
    if (type.find('&') != std::string_view::npos || id.find('&') != std::string_view::npos) filling_->undecoded = true;
    filling_->ids.take(q, type, id);
}

void SectionScan::end() {
    // This assumes one end call for each element start entered, so levels_ is not empty here.
    Level level = levels_.back();
    levels_.pop_back();
    // Closing a paragraph's w:sectPr fixes the result. Closing the body's does not, because a
    // later paragraph break would still win.
    if (level.frame == Frame::section && filling_ == &paragraph_) found_ = true;
    scope_.leave(level.mark);
}

}  // namespace kestrane::docx
