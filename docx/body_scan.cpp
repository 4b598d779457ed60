#include "docx/body_scan.h"

#include <vector>

#include <pugixml.hpp>

#include "docx/xml/raw_namespaces.h"

namespace kestrane::docx {

namespace {

// The prefix of a qualified name that resolved to q, empty when it has none.
std::string_view prefix_of(std::string_view qualified, const QName& q) {
    return qualified.size() > q.local.size() ? qualified.substr(0, qualified.size() - q.local.size() - 1)
                                             : std::string_view();
}

ScanHandler::Interest interest_of(Descend descend) {
    switch (descend) {
        case Descend::children: return ScanHandler::Interest::children;
        case Descend::text: return ScanHandler::Interest::text;
        case Descend::skip: break;
    }
    return ScanHandler::Interest::skip;
}

// The paragraph shape of the rules in the scanner's terms; only the prefix is left to set.
struct ScannerShape {
    std::vector<ScanHandler::QuietChild> paragraph_quiet, run_quiet;
    ScanHandler::WholeShape shape;

    ScannerShape() {
        const ParagraphShape& rules = TextRules::paragraph_shape();
        for (const auto& q : rules.paragraph_quiet) paragraph_quiet.push_back({q.local, interest_of(q.descend)});
        for (const auto& q : rules.run_quiet) run_quiet.push_back({q.local, interest_of(q.descend)});
        shape = {{}, rules.paragraph, rules.run, paragraph_quiet, run_quiet, rules.paragraph_kept, rules.run_kept};
    }
};

const ScanHandler::WholeShape& scanner_shape() {
    static const ScannerShape shape;
    return shape.shape;
}

}  // namespace

void BodyScan::reset(StorySink& sink) {
    sink_ = &sink;
    levels_.clear();
    scope_.leave(0);
    prefix_known_ = false;  // the last prefix seen lies in the previous text
    root_is_document_ = false;
    body_seen_ = false;
    whole_shape_ = scanner_shape();  // its prefix is empty: nothing read whole yet
}

inline QName BodyScan::resolve(std::string_view qualified) {
    // Mostly the name has the prefix of the name before it.
    const std::size_t known = prefix_.size();
    if (prefix_known_ && qualified.size() > known && qualified[known] == ':') {
        std::size_t i = 0;
        while (i < known && qualified[i] == prefix_[i]) ++i;
        if (i == known) return {prefix_ns_, qualified.substr(known + 1)};
    }
    // Names are short: a plain loop finds the colon sooner than a library call.
    std::size_t colon = 0;
    while (colon < qualified.size() && qualified[colon] != ':') ++colon;
    if (colon == qualified.size()) return scope_.resolve(qualified);
    std::string_view prefix = qualified.substr(0, colon);
    bool same = prefix_known_ && prefix.size() == prefix_.size();
    for (std::size_t i = 0; same && i < colon; ++i) same = prefix[i] == prefix_[i];
    if (!same) {
        prefix_ = prefix;
        prefix_ns_ = scope_.prefix_ns(prefix);
        prefix_known_ = true;
    }
    return {prefix_ns_, qualified.substr(colon + 1)};
}


inline void BodyScan::offer_whole() {
    // Only the story's elements are the rules'.
    const bool offer = !levels_.empty() && levels_.back().frame != Frame::root && rules_.paragraph_shape_holds();
    whole_shape_.prefix = offer ? levels_.back().w_prefix : std::string_view();
}

void BodyScan::whole(std::span<const WholeEvent> events, std::span<const RawAttribute> attributes) {
    for (const WholeEvent& e : events) {
        switch (e.kind) {
            case WholeEvent::Kind::start:
            case WholeEvent::Kind::element:
                rules_.start({Ns::w, e.value}, no_node_,
                             RawAttributes(attributes.subspan(e.first, e.last - e.first), scope_));
                break;
            case WholeEvent::Kind::end: rules_.end(); break;
            case WholeEvent::Kind::text: rules_.text(no_node_, e.value); break;
        }
    }
}

void BodyScan::leave(std::size_t mark) {
    if (scope_.mark() == mark) return;
    scope_.leave(mark);
    prefix_known_ = false;
}

ScanHandler::Interest BodyScan::start(std::string_view name, const std::vector<RawAttribute>& attributes) {
    std::size_t mark = scope_.mark();
    if (bind_any_declarations(scope_, attributes)) prefix_known_ = false;
    QName q = resolve(name);

    if (levels_.empty()) {
        root_is_document_ = q.ns == Ns::w && q.local == "document";
        if (!root_is_document_) {
            leave(mark);
            return Interest::skip;
        }
        levels_.push_back({mark, Frame::root, {}});
        return Interest::children;
    }
    if (levels_.back().frame == Frame::root) {
        if (body_seen_ || q.ns != Ns::w || q.local != "body") {
            leave(mark);
            return Interest::skip;
        }
        body_seen_ = true;
        rules_.begin_story(*sink_);
        levels_.push_back({mark, Frame::body, prefix_of(name, q)});
        offer_whole();
        return Interest::children;
    }
    const Descend descend = rules_.start(q, no_node_, RawAttributes(attributes, scope_));
    if (descend == Descend::children) {
        levels_.push_back({mark, Frame::story, q.ns == Ns::w ? prefix_of(name, q) : std::string_view()});
        offer_whole();
    } else {
        leave(mark);  // what holds changes only with children or at an end
    }
    return interest_of(descend);
}

void BodyScan::end() {
    Level level = levels_.back();
    levels_.pop_back();
    if (level.frame == Frame::story) rules_.end();
    leave(level.mark);
    offer_whole();
}

void BodyScan::text(std::string_view piece) { rules_.text(no_node_, piece); }

}  // namespace kestrane::docx
