/*
 * Forwards one scan to two handlers. open_ keeps, for each open element, which handlers asked for
 * its children: start() asks only those, end() closes the same ones, and text() goes to the one
 * that chose text.
 */
#include "docx/xml/scan_tee.h"

namespace kestrane::docx {

ScanHandler::Interest ScanTee::start(std::string_view name, const std::vector<RawAttribute>& attributes) {
    // At the top level both handlers follow; below it, only those named by the parent's bits.
    const unsigned char following = open_.empty() ? static_cast<unsigned char>(kBoth) : open_.back();
    const Interest a = following & kFirst ? first_.start(name, attributes) : Interest::skip;
    const Interest b = following & kSecond ? second_.start(name, attributes) : Interest::skip;
    if (a == Interest::text || b == Interest::text) {
        // Text goes to one handler; should the other want children, it has none.
        text_to_ = a == Interest::text ? kFirst : kSecond;
        if (a == Interest::children) first_.end();
        if (b == Interest::children) second_.end();
        return Interest::text;
    }
    const unsigned char next = (a == Interest::children ? kFirst : 0) | (b == Interest::children ? kSecond : 0);
    // No handler wants children, so nothing is pushed and the scanner calls no end() for it.
    if (!next) return Interest::skip;
    open_.push_back(next);
    return Interest::children;
}

void ScanTee::end() {
    const unsigned char following = open_.back();
    open_.pop_back();
    if (following & kFirst) first_.end();
    if (following & kSecond) second_.end();
}

void ScanTee::text(std::string_view piece) {
    if (text_to_ == kFirst) first_.text(piece);
    else second_.text(piece);
}

}  // namespace kestrane::docx
