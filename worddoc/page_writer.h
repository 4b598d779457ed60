#pragma once
// New formatted disk pages (FKPs) of character or paragraph properties, for text appended
// to the WordDocument stream: runs of stream offsets, each with an entry copied from an
// existing page, filled into 512-byte pages one after another.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "worddoc/property_pages.h"

namespace kestrane::worddoc {

class PageWriter {
public:
    explicit PageWriter(PageKind kind) : kind_(kind) {}

    // Adds the run [begin, end) (begin the end of the run before, if any) with the entry
    // (size byte(s) and modifiers, as a page stores them; empty for the defaults) and, for
    // paragraphs, the 12 bytes of layout hints. False when the page has no room left: the
    // page is as it was, and the run goes on a new one.
    bool add(std::uint32_t begin, std::uint32_t end, std::string_view entry, std::string_view layout);
    bool empty() const { return fcs_.empty(); }
    std::uint32_t first() const { return fcs_.front(); }
    std::uint32_t last() const { return fcs_.back(); }
    // Appends the page's 512 bytes to out, then starts an empty page.
    void flush(std::string& out);

private:
    std::size_t slot_size() const { return kind_ == PageKind::character ? 1 : 13; }

    PageKind kind_;
    std::vector<std::uint32_t> fcs_;      // the runs' boundaries, one more than runs
    std::vector<std::uint8_t> offsets_;   // each run's entry, in 16-bit words from the page start
    std::vector<std::string_view> layouts_;
    std::array<char, 512> page_{};
    std::size_t top_ = 511;               // entries fill the page downwards from here
    std::string_view last_entry_;
    std::uint8_t last_offset_ = 0;
};

}  // namespace kestrane::worddoc
