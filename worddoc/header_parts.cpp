#include "worddoc/header_parts.h"

#include "worddoc/byte_range.h"
#include "worddoc/plc.h"

namespace kestrane::worddoc {

Expected<std::vector<std::uint32_t>> read_header_parts(std::string_view table, const Fib& fib) {
    std::vector<std::uint32_t> bounds;
    if (fib.header_length <= 1) return bounds;
    auto bytes = slice(table, fib.headers.fc, fib.headers.lcb);
    if (!bytes || bytes->size() < 8) return Reason::damaged;
    auto parts = Plc::make(bytes->substr(0, bytes->size() - 4), 0);
    if (!parts || parts->position(parts->count()) > fib.header_length) return Reason::damaged;
    bounds.reserve(parts->count() + 2);
    for (std::size_t i = 0; i <= parts->count(); ++i) bounds.push_back(parts->position(i));
    bounds.push_back(fib.header_length);
    return bounds;
}

}  // namespace kestrane::worddoc
