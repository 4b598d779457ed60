#include "docx/package/part_deflate.h"

// Rewritten parts deflated by ISA-L.
#include <isa-l/igzip_lib.h>

namespace kestrane::docx {

namespace {

// ISA-L: several times quicker than any zlib or libdeflate level on XML, for files about a
// fifth larger than zlib's default level makes them. Level 1 counts the symbols of each
// part to make its Huffman code; the parts rewritten in one batch are alike, so the code
// made for the first large one serves the rest at level 0, which skips the counting, for
// the same size within a few bytes in a hundred.
constexpr std::size_t kLearnFrom = 16 * 1024;

}  // namespace

struct PartDeflater::Code {
    isal_hufftables tables;
};

// The stream's init sets only the fields a call reads first; the rest of its 80 KB is
// zeroed once here, so the compressor never reads memory nobody wrote.
struct PartDeflater::Stream {
    isal_zstream z{};
};

PartDeflater::PartDeflater() : stream_(std::make_unique<Stream>()) {}
PartDeflater::~PartDeflater() = default;

bool PartDeflater::deflate(std::string_view in, std::string& out) {
    if (!code_ && in.size() >= kLearnFrom) {
        // Every symbol gets a code, so the code fits any later part, if less well.
        isal_huff_histogram histogram{};
        isal_update_histogram(reinterpret_cast<std::uint8_t*>(const_cast<char*>(in.data())), static_cast<int>(in.size()),
                              &histogram);
        auto code = std::make_unique<Code>();
        if (isal_create_hufftables(&code->tables, &histogram) == 0) code_ = std::move(code);
    }
    const int level = code_ ? 0 : 1;
    level_buffer_.resize(code_ ? ISAL_DEF_LVL0_DEFAULT : ISAL_DEF_LVL1_DEFAULT);
    // Stored blocks would take in.size() plus 5 bytes a 64 KiB block; more room is asked
    // for only when the compressor runs out of it.
    std::size_t room = in.size() + in.size() / 16 + 1024;
    for (int attempt = 0; attempt < 3 && room <= 0xFFFFFFFFu / 2; ++attempt, room *= 2) {
        if (packed_.size() < room) packed_.resize(room);
        isal_zstream& stream = stream_->z;
        isal_deflate_stateless_init(&stream);
        stream.level = level;
        stream.level_buf = level_buffer_.data();
        stream.level_buf_size = static_cast<std::uint32_t>(level_buffer_.size());
        stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<std::uint32_t>(in.size());
        stream.next_out = reinterpret_cast<std::uint8_t*>(packed_.data());
        stream.avail_out = static_cast<std::uint32_t>(room);
        stream.end_of_stream = 1;
        stream.flush = NO_FLUSH;
        if (code_ && isal_deflate_set_hufftables(&stream, &code_->tables, IGZIP_HUFFTABLE_CUSTOM) != COMP_OK)
            return false;
        if (isal_deflate_stateless(&stream) == COMP_OK) {
            out.append(packed_, 0, stream.total_out);
            return true;
        }
    }
    return false;
}

}  // namespace kestrane::docx
