#include "worddoc/plc.h"

namespace kestrane::worddoc {

std::optional<Plc> Plc::make(std::string_view bytes, std::size_t element_size) {
    if (bytes.size() < 4 || (bytes.size() - 4) % (4 + element_size) != 0) return std::nullopt;
    Plc plc(bytes, (bytes.size() - 4) / (4 + element_size), element_size);
    for (std::size_t i = 0; i < plc.count_; ++i)
        if (plc.position(i) > plc.position(i + 1)) return std::nullopt;
    return plc;
}

std::string_view Plc::element(std::size_t i) const {
    return bytes_.substr((count_ + 1) * 4 + i * element_size_, element_size_);
}

std::size_t Plc::find(std::uint32_t value) const {
    if (count_ == 0 || value < position(0) || value >= position(count_)) return count_;
    // The last i with position(i) <= value; positions may repeat (empty ranges).
    std::size_t low = 0, high = count_;
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        if (position(mid) <= value) low = mid;
        else high = mid;
    }
    return low;
}

}  // namespace kestrane::worddoc
