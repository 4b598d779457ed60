#include "docx/body_scan.h"

#include <pugixml.hpp>

#include "docx/xml/raw_namespaces.h"

namespace kestrane::docx {

void BodyScan::reset(StorySink& sink) {
    sink_ = &sink;
    levels_.clear();
    scope_.leave(0);
    prefix_known_ = false;  // the last prefix seen lies in the previous text
    root_is_document_ = false;
    body_seen_ = false;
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
        levels_.push_back({mark, Frame::root});
        return Interest::children;
    }
    if (levels_.back().frame == Frame::root) {
        if (body_seen_ || q.ns != Ns::w || q.local != "body") {
            leave(mark);
            return Interest::skip;
        }
        body_seen_ = true;
        rules_.begin_story(*sink_);
        levels_.push_back({mark, Frame::body});
        return Interest::children;
    }
    switch (rules_.start(q, no_node_, RawAttributes(attributes, scope_))) {
        case Descend::children:
            levels_.push_back({mark, Frame::story});
            return Interest::children;
        case Descend::text:
            leave(mark);
            return Interest::text;
        case Descend::skip:
            break;
    }
    leave(mark);
    return Interest::skip;
}

void BodyScan::end() {
    Level level = levels_.back();
    levels_.pop_back();
    if (level.frame == Frame::story) rules_.end();
    leave(level.mark);
}

void BodyScan::text(std::string_view piece) { rules_.text(no_node_, piece); }

}  // namespace kestrane::docx
