#pragma once
// A PLC: n + 1 ascending 32-bit positions (character or stream offsets) followed by n
// data elements of one fixed size; element i belongs to [position(i), position(i + 1)).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "worddoc/byte_range.h"

namespace kestrane::worddoc {

class Plc {
public:
    // Reads a PLC over bytes (which must outlive it); nothing when its length does not
    // divide into positions and elements or its positions descend.
    static std::optional<Plc> make(std::string_view bytes, std::size_t element_size);

    std::size_t count() const { return count_; }
    std::uint32_t position(std::size_t i) const { return get32(bytes_, i * 4); }
    std::string_view element(std::size_t i) const;
    // The i with position(i) <= value < position(i + 1), or count() when there is none.
    std::size_t find(std::uint32_t value) const;

private:
    Plc(std::string_view bytes, std::size_t count, std::size_t element_size)
        : bytes_(bytes), count_(count), element_size_(element_size) {}

    std::string_view bytes_;
    std::size_t count_ = 0;
    std::size_t element_size_ = 0;
};

}  // namespace kestrane::worddoc
