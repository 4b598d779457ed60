#include "worddoc/page_writer.h"

#include <algorithm>
#include <cstring>

namespace kestrane::worddoc {

namespace {

constexpr std::size_t kPageSize = 512;
constexpr std::size_t kLayoutSize = 12;

void put32(char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

bool PageWriter::add(std::uint32_t begin, std::uint32_t end, std::string_view entry, std::string_view layout) {
    const std::size_t runs = offsets_.size() + 1;
    // The most runs a page may hold.
    if (runs > (kind_ == PageKind::character ? 0x65u : 0x1Du)) return false;
    const std::size_t header = (runs + 1) * 4 + runs * slot_size();
    std::size_t top = top_;
    std::uint8_t offset = 0;
    if (!entry.empty()) {
        if (entry == last_entry_) {
            offset = last_offset_;
        } else {
            if (entry.size() > top) return false;
            top = (top - entry.size()) & ~std::size_t(1);
            offset = static_cast<std::uint8_t>(top / 2);
        }
    }
    if (header > top) return false;
    if (!entry.empty() && entry != last_entry_) {
        std::memcpy(page_.data() + top, entry.data(), entry.size());
        last_entry_ = entry;
        last_offset_ = offset;
    }
    top_ = top;
    if (fcs_.empty()) fcs_.push_back(begin);
    fcs_.push_back(end);
    offsets_.push_back(offset);
    layouts_.push_back(layout);
    return true;
}

void PageWriter::flush(std::string& out) {
    const std::size_t runs = offsets_.size();
    for (std::size_t i = 0; i < fcs_.size(); ++i) put32(page_.data() + i * 4, fcs_[i]);
    char* slots = page_.data() + fcs_.size() * 4;
    for (std::size_t i = 0; i < runs; ++i) {
        char* slot = slots + i * slot_size();
        slot[0] = static_cast<char>(offsets_[i]);
        if (kind_ == PageKind::paragraph) {
            std::memset(slot + 1, 0, kLayoutSize);
            if (!layouts_[i].empty())  // an empty one may have no storage to copy from
                std::memcpy(slot + 1, layouts_[i].data(), std::min(layouts_[i].size(), kLayoutSize));
        }
    }
    page_[kPageSize - 1] = static_cast<char>(runs);
    out.append(page_.data(), kPageSize);
    fcs_.clear();
    offsets_.clear();
    layouts_.clear();
    page_.fill(0);
    top_ = kPageSize - 1;
    last_entry_ = {};
    last_offset_ = 0;
}

}  // namespace kestrane::worddoc
